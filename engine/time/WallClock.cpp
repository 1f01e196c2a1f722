/*
 * Returns the system time unless a process-wide fixed time is set, which then stands still until
 * changed or cleared.
 */
#include "engine/time/WallClock.h"

#include "engine/core/ProcessStatics.h"

#include <optional>

namespace eng {
namespace {

std::optional<WallClock::TimePoint>& Fixed() {
    // The comma expression registers the reset once, on first use.
    static std::optional<WallClock::TimePoint> fixed =
        (ProcessStatics::Register([] { Fixed().reset(); }), std::optional<WallClock::TimePoint>{});
    return fixed;
}

} // namespace

WallClock::TimePoint WallClock::Now() {
    return Fixed() ? *Fixed() : std::chrono::system_clock::now();
}
void WallClock::Set(TimePoint now) {
    Fixed() = now;
}
void WallClock::Advance(std::chrono::system_clock::duration by) {
    // Pins the time even when the system clock was in use.
    Fixed() = Now() + by;
}
void WallClock::UseSystem() {
    Fixed().reset();
}

} // namespace eng
