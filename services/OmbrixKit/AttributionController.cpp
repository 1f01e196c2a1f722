/*
 * Turns game events into named attribution events whose values are all text, and starts the SDK
 * from the shared settings. Events pass through TrackingEvent, the one place that sends, while the
 * conversion callbacks log the received text and, on success, hand it to the SDK's parser.
 */
#include "services/OmbrixKit/AttributionController.h"

#include "services/OmbrixKit/GameSetting.h"

#include <fmt/format.h>

namespace OmbrixKit {
namespace {

// Shortest text that reads back as the same float, with a decimal point whatever the locale.
std::string InvariantText(float value) {
    // A plain {} ignores the locale and adds no padding digits: 4.99f gives "4.99", where
    // std::to_string would give six decimals and follow the C locale.
    return fmt::format("{}", value);
}

} // namespace

void AttributionController::Initialize(const GameSetting& gameSetting) {
    // Set before InitSDK so that the debug choice is already in place while the SDK starts.
    sdk::Attribution::SetIsDebug(IsDebug);
    // With no shared info both keys become empty strings, and the SDK calls below still run.
    const GameSettingSharedInfo* info = gameSetting.SharedInfo.Get();
    const std::string devKey = info ? info->attributionDevKey : std::string();
    const std::string appId = info ? info->itunesAppID : std::string();
    sdk::Attribution::InitSDK(devKey, appId, GetConversionData ? this : nullptr);
    sdk::Attribution::StartSDK();
}

void AttributionController::TrackingEvent(
    const std::string& key, const std::optional<std::map<std::string, std::string>>& eventValues) {
    sdk::Attribution::SendEvent(key, eventValues);
}

void AttributionController::LoginEvent() {
    // nullopt marks an event without values, as distinct from one with an empty map.
    TrackingEvent("af_login", std::nullopt);
}

void AttributionController::PurchaseEvent(float revenue, float price, const std::string& currency,
                                          const std::string& content_id, int quantity,
                                          const std::string& content_type, const std::string& order_id,
                                          const std::string& receipt_id) {
    std::map<std::string, std::string> values;
    values["af_revenue"] = InvariantText(revenue);
    values["af_price"] = InvariantText(price);
    values["af_currency"] = currency;
    values["af_content_id"] = content_id;
    values["af_quantity"] = std::to_string(quantity);
    // The three optional texts are left out when empty, so the key is absent instead of blank. A
    // purchase with only an order id sends six keys: the five fixed ones and af_order_id.
    if (!content_type.empty())
        values["af_content_type"] = content_type;
    if (!order_id.empty())
        values["af_order_id"] = order_id;
    if (!receipt_id.empty())
        values["af_receipt_id"] = receipt_id;
    TrackingEvent("af_purchase", values);
}

void AttributionController::LevelEvent(int level, int userScore) {
    // The level goes out unpadded, so level 7 is "7" here but "Level_007" in
    // GameMetricsController.
    TrackingEvent("af_level_achieved", std::map<std::string, std::string>{
                                           {"af_level", std::to_string(level)},
                                           {"af_score", std::to_string(userScore)},
                                       });
}

void AttributionController::onConversionDataSuccess(const std::string& conversionData) {
    // Logged before parsing, so the raw text is on record whatever the parser does with it.
    AttributionLog("didReceiveConversionData", conversionData);
    sdk::Attribution::ParseConversionData(conversionData);
}

void AttributionController::onConversionDataFail(const std::string& error) {
    AttributionLog("didReceiveConversionDataWithError", error);
}

void AttributionController::onAppOpenAttribution(const std::string& attributionData) {
    AttributionLog("onAppOpenAttribution", attributionData);
    sdk::Attribution::ParseConversionData(attributionData);
}

void AttributionController::onAppOpenAttributionFailure(const std::string& error) {
    AttributionLog("onAppOpenAttributionFailure", error);
}

void AttributionController::AttributionLog(const std::string& msg, const std::string& error) {
    sdk::Attribution::Log(msg, error);
}

} // namespace OmbrixKit
