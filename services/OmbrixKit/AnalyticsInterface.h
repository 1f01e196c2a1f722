#pragma once
// An analytics back end over one outside SDK; the analytics manager finds these on its own object.
#include <string>

namespace OmbrixKit {

class GameSetting;

class AnalyticsInterface {
public:
    virtual ~AnalyticsInterface() = default;
    virtual void Initialize(const GameSetting& gameSetting) = 0;
    virtual void LoginEvent() = 0;
    virtual void LevelEvent(int level, int userScore) = 0;
    virtual void PurchaseEvent(float revenue, float price, const std::string& currency,
                               const std::string& content_id, int quantity, const std::string& content_type,
                               const std::string& order_id, const std::string& receipt_id) = 0;
    virtual void AdStartTimerEvent(const std::string& placementId) = 0;
    virtual void AdPauseTimerEvent(const std::string& placementId) = 0;
    virtual void AdResumeTimerEvent(const std::string& placementId) = 0;
};

} // namespace OmbrixKit
