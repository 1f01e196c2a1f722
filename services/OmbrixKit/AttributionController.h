/*
 * Makes one component serve two callers: AnalyticsManager, which finds it by casting to
 * AnalyticsInterface, and the attribution SDK, which may get the same object as its conversion
 * listener. Both switches are read in Initialize alone, so they must be set before the manager's
 * Start; later changes have no effect.
 */
#pragma once
// The analytics back end over the install-attribution SDK: login, purchase and level events with
// their value keys; numbers are sent in the invariant form ("1.5", never "1,5").
#include "engine/core/Fields.h"
#include "engine/scene/Behaviour.h"
#include "sdk/Attribution.h"
#include "services/OmbrixKit/AnalyticsInterface.h"

#include <map>
#include <optional>
#include <string>

namespace OmbrixKit {

class AttributionController final : public eng::Behaviour,
                                    public AnalyticsInterface,
                                    public sdk::Attribution::ConversionListener {
public:
    bool IsDebug = false;
    // When false, Initialize passes a null listener in place of this object.
    bool GetConversionData = false;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("IsDebug", &AttributionController::IsDebug),
            eng::Tunable("GetConversionData", &AttributionController::GetConversionData),
        };
    }

    void Initialize(const GameSetting& gameSetting) override;
    void TrackingEvent(const std::string& key,
                       const std::optional<std::map<std::string, std::string>>& eventValues);
    void LoginEvent() override;
    void LevelEvent(int level, int userScore) override;
    void PurchaseEvent(float revenue, float price, const std::string& currency, const std::string& content_id,
                       int quantity, const std::string& content_type, const std::string& order_id,
                       const std::string& receipt_id) override;
    // The interface declares the timer events pure virtual, so these empty bodies are needed for
    // the class to be created at all.
    void AdStartTimerEvent(const std::string&) override {}
    void AdPauseTimerEvent(const std::string&) override {}
    void AdResumeTimerEvent(const std::string&) override {}

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

private:
    // The second text is not always an error: the success callbacks pass the received data through
    // it.
    void AttributionLog(const std::string& msg, const std::string& error);
};

} // namespace OmbrixKit
