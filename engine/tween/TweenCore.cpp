#include "engine/tween/TweenCore.h"

#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>

namespace eng {

// A frame's delta is a float, so a sum of fixed steps may fall short of a time it should reach; times count
// as reached to within a microsecond, as the routines' waits do.
static constexpr double TimeTolerance = 1e-6;

bool TweenCore::ConsumeDelay(double& dt) {
    if (delayDone)
        return true;
    delayElapsed_ += dt;
    if (delayElapsed_ + TimeTolerance < static_cast<double>(delay))
        return false;
    dt = std::max(0.0, delayElapsed_ - static_cast<double>(delay));
    delayDone = true;
    return true;
}

void TweenCore::Begin() {
    started = true;
    ReadStart();
}

float TweenCore::Eased(float t) const {
    if (!curve)
        return Easing::Evaluate(ease, t);
    // An empty curve eases linearly, as if none had been given.
    return curve->Keys().empty() ? t : curve->Evaluate(t);
}

void TweenCore::WriteCycle(std::int64_t cycle, float t) {
    const bool backwards = loopMode == LoopMode::Yoyo && cycle % 2 == 1;
    const float cycles = loopMode == LoopMode::Incremental ? static_cast<float>(cycle) : 0.0f;
    Write(Eased(backwards ? 1.0f - t : t), cycles);
}

bool TweenCore::Advance(double dt) {
    const std::int64_t count = loops == 0 ? 1 : loops;
    if (duration_ <= 0.0f) {
        // A cycle without length plays whole at once: a counted tween ends on its first frame, an
        // endless one plays one cycle a frame.
        if (Endless()) {
            WriteCycle(zeroCycles_++, 1.0f);
            return false;
        }
        WriteCycle(count - 1, 1.0f);
        return true;
    }
    elapsed_ += dt;
    const double cycles = elapsed_ / static_cast<double>(duration_);
    if (!Endless() &&
        elapsed_ + TimeTolerance >= static_cast<double>(duration_) * static_cast<double>(count)) {
        WriteCycle(count - 1, 1.0f);
        return true;
    }
    const double whole = std::floor(cycles);
    WriteCycle(static_cast<std::int64_t>(whole), static_cast<float>(cycles - whole));
    return false;
}

void TweenCore::Restart() {
    elapsed_ = 0.0;
    delayElapsed_ = 0.0;
    zeroCycles_ = 0;
    delayDone = false;
    if (started)
        WriteCycle(0, 0.0f);
}

} // namespace eng
