#pragma once
// Where a text's lines sit in its rectangle.
#include "engine/core/EnumValues.h"

namespace eng {

enum class TextAnchor : int {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

constexpr EnumRange<TextAnchor> EnumValues(TextAnchor) {
    return {TextAnchor::UpperLeft, TextAnchor::LowerRight};
}

} // namespace eng
