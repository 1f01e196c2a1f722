#pragma once
// The world's clocks: scaled game time (stands still at time scale 0) and real time, advanced once per
// frame. Headless runs and tests advance by a fixed delta; the window mode by the measured one.
#include <cstdint>

namespace eng {

class Clock {
public:
    // Starts a frame of `realDelta` seconds of real time.
    void Advance(double realDelta);

    double Time() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    std::int64_t FrameCount() const { return frameCount_; }

    float TimeScale() const { return timeScale_; }
    void TimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    int TargetFrameRate() const { return targetFrameRate_; }
    void TargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // The delta of a frame when the frame rate target holds (headless runs use it as their fixed step).
    double TargetDelta() const { return targetFrameRate_ > 0 ? 1.0 / targetFrameRate_ : 1.0 / 60.0; }

private:
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = -1;
    std::int64_t frameCount_ = 0;
};

} // namespace eng
