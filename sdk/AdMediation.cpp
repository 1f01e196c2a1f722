/*
 * Keeps handlers in one process-wide map by event and calls them in subscription order when the
 * event is raised.
 */
#include "sdk/AdMediation.h"

#include "engine/core/ProcessStatics.h"

namespace sdk {
namespace {

using Handlers = std::map<AdMediation::Event, std::vector<AdMediation::Handler>>;

Handlers& S() {
    // The comma expression registers the clearing hook once, on first use, then yields the empty
    // map. The hook must not run during this initialisation, since it calls S() itself.
    static Handlers s = (eng::ProcessStatics::Register([] { S().clear(); }), Handlers{});
    return s;
}

} // namespace

void AdMediation::Subscribe(Event event, Handler handler) {
    S()[event].push_back(std::move(handler));
}

std::size_t AdMediation::SubscriberCount() {
    std::size_t n = 0;
    for (const auto& [event, list] : S())
        n += list.size();
    return n;
}

void AdMediation::Raise(Event event, const std::string& adUnitId, const Info& info) {
    const auto it = S().find(event);
    if (it == S().end())
        return;
    // Iterates over a copy, so a handler may subscribe during the raise without invalidating the
    // loop; the newcomer is first called at the next raise.
    const std::vector<Handler> handlers = it->second;
    for (const Handler& h : handlers)
        h(adUnitId, info);
}

const char* NameOf(AdMediation::ErrorCode code) {
    switch (code) {
    case AdMediation::ErrorCode::Unspecified:
        return "UNSPECIFIED";
    case AdMediation::ErrorCode::NoFill:
        return "NO_FILL";
    case AdMediation::ErrorCode::NetworkError:
        return "NETWORK_ERROR";
    case AdMediation::ErrorCode::Timeout:
        return "TIMEOUT";
    case AdMediation::ErrorCode::DisplayFailed:
        return "DISPLAY_FAILED";
    }
    // Reached only by a value outside the enumerators, for instance one cast from an integer.
    return "UNSPECIFIED";
}

} // namespace sdk
