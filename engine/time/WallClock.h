#pragma once
// The calendar time of the machine, for what the game stamps with dates (ad pacing, notifications).
// Tests set a time of their own; a fresh process start (ProcessStatics::ResetAll) reads the system again.
#include <chrono>

namespace eng {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint Now();
    static void Set(TimePoint now);
    static void Advance(std::chrono::system_clock::duration by);
    static void UseSystem();
};

} // namespace eng
