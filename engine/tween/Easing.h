#pragma once
// The standard easing curves over normalised time: Evaluate(ease, 0) is 0 and Evaluate(ease, 1) is 1 for
// every ease; back and elastic overshoot in between.
#include "engine/tween/Ease.h"

namespace eng {

struct Easing final {
    Easing() = delete;
    // t is clamped to [0, 1].
    static float Evaluate(Ease ease, float t);
};

} // namespace eng
