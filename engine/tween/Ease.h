#pragma once
// The standard easing functions a tween can follow (see Easing::Evaluate). Content stores them as ints in
// this order.
#include "engine/core/EnumValues.h"

namespace eng {

enum class Ease : int {
    Linear = 0,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Count
};

constexpr EnumRange<Ease> EnumValues(Ease) {
    return {Ease::Linear, Ease::InOutBounce};
}

} // namespace eng
