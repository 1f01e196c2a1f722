#pragma once
// The current world's clocks, as game code reads them.
#include "engine/scene/World.h"

namespace eng {

class Time {
public:
    static float DeltaTime() { return World::Current().GetClock().DeltaTime(); }
    static float UnscaledDeltaTime() { return World::Current().GetClock().UnscaledDeltaTime(); }
    // Seconds of scaled game time since the world began.
    static double GameTime() { return World::Current().GetClock().Time(); }
    static double UnscaledTime() { return World::Current().GetClock().UnscaledTime(); }
    static float TimeScale() { return World::Current().GetClock().TimeScale(); }
    static void TimeScale(float scale) { World::Current().GetClock().TimeScale(scale); }
    static std::int64_t FrameCount() { return World::Current().GetClock().FrameCount(); }
    static int TargetFrameRate() { return World::Current().GetClock().TargetFrameRate(); }
    static void TargetFrameRate(int fps) { World::Current().GetClock().TargetFrameRate(fps); }
};

} // namespace eng
