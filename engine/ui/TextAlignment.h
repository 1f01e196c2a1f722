#pragma once
// Where a text's lines sit in its rectangle.
#include "engine/core/EnumValues.h"

namespace eng {

enum class TextAlignment : int {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Centre = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8,
};

constexpr EnumRange<TextAlignment> EnumValues(TextAlignment) {
    return {TextAlignment::TopLeft, TextAlignment::BottomRight};
}

} // namespace eng
