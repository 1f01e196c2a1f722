#pragma once
// How a rotation tween reaches its Euler angles. Content stores it as an int in this order.
#include "engine/core/EnumValues.h"

namespace eng {

enum class RotationMode : int {
    Fast = 0,      // each angle the shortest way round (at most half a turn per axis)
    FastBeyond360, // the whole difference of the angles, also beyond a full turn
    WorldAxisAdd,  // the angles are added to the start rotation about the world axes
    LocalAxisAdd,  // the angles are added to the start rotation about the object's own axes
};

constexpr EnumRange<RotationMode> EnumValues(RotationMode) {
    return {RotationMode::Fast, RotationMode::LocalAxisAdd};
}

} // namespace eng
