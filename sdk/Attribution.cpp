/*
 * Records what the game tells the attribution service and lets a conversion answer be sent back to
 * it. InitSDK stores the keys and the listener, SendEvent appends to sent and logs a line, and
 * DeliverConversionData posts to the stored listener through CallbackPump. Sending does not depend
 * on StartSDK having been called.
 */
#include "sdk/Attribution.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessStatics.h"
#include "sdk/CallbackPump.h"
#include "sdk/ServiceLog.h"

namespace sdk {
namespace {

struct State {
    bool debug = false;
    bool started = false;
    std::string devKey;
    std::string appId;
    ListenerRef<Attribution::ConversionListener> listener;
    std::vector<Attribution::SentEvent> sent;
};

State& S() {
    static State s = (eng::ProcessStatics::Register([] { S() = State{}; }), State{});
    return s;
}

} // namespace

void Attribution::SetIsDebug(bool debug) {
    S().debug = debug;
}

void Attribution::InitSDK(const std::string& devKey, const std::string& appId, ConversionListener* listener) {
    State& s = S();
    s.devKey = devKey;
    s.appId = appId;
    // A null pointer replaces an earlier listener with an unset reference, after which HasListener
    // reports what IsSet says of it.
    s.listener = listener ? ListenerRef<ConversionListener>(*listener) : ListenerRef<ConversionListener>();
}

void Attribution::StartSDK() {
    S().started = true;
    ServiceLog::Write("attribution", "start");
}

void Attribution::SendEvent(const std::string& name, const std::optional<Values>& values) {
    S().sent.push_back({name, values});
    std::string line = "event " + name;
    // Absent values and an empty map log the same line but stay distinct in sent. Pairs follow the
    // map's key order: {b=2, a=1} logs as " a=1 b=2".
    if (values)
        for (const auto& [key, value] : *values)
            line += " " + key + "=" + value;
    ServiceLog::Write("attribution", line);
}

void Attribution::Log(const std::string& message, const std::string& detail) {
    eng::Log::Info("Attribution: {} {}", message, detail);
}

Attribution::Values Attribution::ParseConversionData(const std::string& text) {
    Values out;
    // The final false turns off parse exceptions; malformed text gives a value that is not an
    // object, so the result is empty.
    const eng::Json json = eng::Json::parse(text, nullptr, false);
    if (!json.is_object())
        return out;
    for (const auto& [key, value] : json.items())
        out[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return out;
}

void Attribution::DeliverConversionData(bool success, const std::string& text) {
    // Taken now, so an InitSDK call before delivery does not redirect this answer.
    const ListenerRef<ConversionListener> listener = S().listener;
    CallbackPump::Post([=] {
        if (auto* l = listener.Get()) {
            if (success)
                l->onConversionDataSuccess(text);
            else
                l->onConversionDataFail(text);
        }
    });
}

bool Attribution::IsDebug() {
    return S().debug;
}
bool Attribution::IsStarted() {
    return S().started;
}
const std::string& Attribution::DevKey() {
    return S().devKey;
}
const std::string& Attribution::AppId() {
    return S().appId;
}
bool Attribution::HasListener() {
    return S().listener.IsSet();
}
const std::vector<Attribution::SentEvent>& Attribution::Sent() {
    return S().sent;
}

} // namespace sdk
