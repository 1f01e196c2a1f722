#pragma once
// The axes an on-screen stick moves along.
#include "engine/core/EnumValues.h"

enum class AxisOptions : int { Both = 0, Horizontal = 1, Vertical = 2 };

constexpr eng::EnumRange<AxisOptions> EnumValues(AxisOptions) {
    return {AxisOptions::Both, AxisOptions::Vertical};
}
