/*
 * Sends vibration requests to a platform service object that is kept in process-wide statics. The
 * vibrate and cancel calls first run SetUp, then make their bridge call inside Guarded, which
 * hands a bridge error to Report instead of letting it out.
 */
#include "foundations/OmbrixVibration.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessStatics.h"
#include "sdk/PlatformBridge.h"

#include <functional>
#include <optional>
#include <set>
#include <string>

namespace {

using sdk::PlatformBridge;

struct Statics {
    std::optional<PlatformBridge::ClassHandle> enginePlayer;
    PlatformBridge::ObjectHandle currentActivity;
    PlatformBridge::ObjectHandle vibrator;
    bool setUp = false;
    std::set<std::string> reported;
};

Statics& S() {
    // The comma expression registers the reset when the static is first built. A reset assigns
    // fresh Statics, so the next use looks the service up again and messages already reported can
    // be logged once more.
    static Statics s = (eng::ProcessStatics::Register([] { S() = Statics{}; }), Statics{});
    return s;
}

void Report(const std::string& what) {
    // The insert succeeds only for a text not yet in the set, which keeps repeated failures out of
    // the log.
    if (S().reported.insert(what).second)
        eng::Log::Error("OmbrixVibration: {}", what);
}

void Guarded(const std::function<void()>& call) {
    try {
        call();
    } catch (const PlatformBridge::Error& e) {
        Report(e.what());
    }
}

Statics& SetUp() {
    Statics& s = S();
    if (!s.setUp) {
        // Set before the lookup, so a lookup that fails part way is not tried again until the
        // statics are reset.
        s.setUp = true;
        Guarded([&s] {
            s.enginePlayer.emplace(std::string(PlatformBridge::PlayerClassName));
            s.currentActivity = s.enginePlayer->GetStatic("currentActivity");
            s.vibrator = s.currentActivity.CallObject("getSystemService", {std::string("vibrator")});
        });
    }
    return s;
}

} // namespace

void OmbrixVibration::Vibrate() {
    Statics& s = SetUp();
    Guarded([&s] { s.vibrator.Call("vibrate"); });
}

void OmbrixVibration::Vibrate(std::int64_t milliseconds) {
    Statics& s = SetUp();
    Guarded([&] { s.vibrator.Call("vibrate", {milliseconds}); });
}

void OmbrixVibration::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    Statics& s = SetUp();
    Guarded([&] { s.vibrator.Call("vibrate", {pattern, std::int32_t{repeat}}); });
}

void OmbrixVibration::Cancel() {
    Statics& s = SetUp();
    Guarded([&s] { s.vibrator.Call("cancel"); });
}

bool OmbrixVibration::HasVibrator() {
    SetUp();
    return true;
}
