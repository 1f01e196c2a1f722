#pragma once
// The install-attribution SDK (stand-in): initialised with a developer key and an app id, then started;
// sends named events with text values. Sent events are kept for tests and written to the service log;
// the developer key is kept but never logged.
#include "sdk/ListenerRef.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

class Attribution {
public:
    using Values = std::map<std::string, std::string>;

    class ConversionListener {
    public:
        virtual ~ConversionListener() = default;
        virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
        virtual void onConversionDataFail(const std::string& error) = 0;
        virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
        virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
    };

    struct SentEvent {
        std::string name;
        std::optional<Values> values;
    };

    static void SetIsDebug(bool debug);
    // No listener when `listener` is null.
    static void InitSDK(const std::string& devKey, const std::string& appId, ConversionListener* listener);
    static void StartSDK();
    static void SendEvent(const std::string& name, const std::optional<Values>& values);
    // The SDK's own log: one information line.
    static void Log(const std::string& message, const std::string& detail);
    // A flat JSON object's members as texts; empty for anything else.
    static Values ParseConversionData(const std::string& text);

    // Sends the conversion-data answer to the registered listener on a later frame.
    static void DeliverConversionData(bool success, const std::string& text);

    static bool IsDebug();
    static bool IsStarted();
    static const std::string& DevKey();
    static const std::string& AppId();
    static bool HasListener();
    static const std::vector<SentEvent>& Sent();
};

} // namespace sdk
