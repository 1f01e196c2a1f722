#pragma once
// How a tween's next cycle begins. Content stores it as an int in this order.
#include "engine/core/EnumValues.h"

namespace eng {

enum class LoopMode : int {
    Restart = 0, // jump back to the start value
    Yoyo,        // play backwards, then forwards again
    Incremental, // continue from where the last cycle ended, adding the same change again
};

constexpr EnumRange<LoopMode> EnumValues(LoopMode) {
    return {LoopMode::Restart, LoopMode::Incremental};
}

} // namespace eng
