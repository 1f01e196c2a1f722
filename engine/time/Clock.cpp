/*
 * Advances both clocks by one frame; totals add the double values, so rounding the deltas to float
 * does not accumulate.
 */
#include "engine/time/Clock.h"

namespace eng {

void Clock::Advance(double realDelta) {
    if (realDelta < 0.0)
        realDelta = 0.0;
    const double scaled = realDelta * static_cast<double>(timeScale_);
    unscaledDeltaTime_ = static_cast<float>(realDelta);
    deltaTime_ = static_cast<float>(scaled);
    unscaledTime_ += realDelta;
    time_ += scaled;
    ++frameCount_;
}

} // namespace eng
