#pragma once
// What a routine can wait for. Waits are stateless descriptions: build them once and share them
// (GameConfig::WFS_UpdateStepGroundTime). Every wait lasts at least until the next frame.
#include <functional>
#include <utility>

namespace eng {

// Seconds of scaled game time; stands still while the time scale is 0.
struct WaitForSeconds {
    float seconds = 0.0f;
    constexpr explicit WaitForSeconds(float s) : seconds(s) {}
};

// Seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    constexpr explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};

// The next frame's routine phase.
struct NextFrame {};
inline constexpr NextFrame nextFrame{};

// Checked once per frame until the condition holds.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool Done() const { return !condition_ || condition_(); }

private:
    std::function<bool()> condition_;
};

} // namespace eng
