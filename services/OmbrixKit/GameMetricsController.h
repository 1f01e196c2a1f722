#pragma once
// The analytics back end over the game-analytics SDK: level progressions ("Level_007") and named ad
// timers. On an iPhone the SDK starts once the user answered the tracking-consent request.
#include "engine/scene/Behaviour.h"
#include "sdk/GameMetrics.h"
#include "services/OmbrixKit/AnalyticsInterface.h"

#include <string>

namespace OmbrixKit {

class GameMetricsController final : public eng::Behaviour,
                                    public AnalyticsInterface,
                                    public sdk::GameMetrics::ConsentListener {
public:
    void Initialize(const GameSetting& gameSetting) override;
    void LoginEvent() override {}
    void LevelEvent(int level, int userScore) override;
    void PurchaseEvent(float, float, const std::string&, const std::string&, int, const std::string&,
                       const std::string&, const std::string&) override {}
    void AdStartTimerEvent(const std::string& placementId) override;
    void AdPauseTimerEvent(const std::string& placementId) override;
    void AdResumeTimerEvent(const std::string& placementId) override;

    void GameMetricsATTListenerNotDetermined() override { GameMetricsInitialize(); }
    void GameMetricsATTListenerRestricted() override { GameMetricsInitialize(); }
    void GameMetricsATTListenerDenied() override { GameMetricsInitialize(); }
    void GameMetricsATTListenerAuthorized() override { GameMetricsInitialize(); }

    void GameMetricsInitialize();
};

} // namespace OmbrixKit
