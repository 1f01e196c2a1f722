#pragma once
// Whether a sheet's cell range is given by a start and an end cell or found automatically.
#include "engine/core/EnumValues.h"

#include <cstdint>

namespace OmbrixKit {

enum class CellDetectMode : std::int32_t { MANUAL = 0, AUTO = 1 };

constexpr eng::EnumRange<CellDetectMode> EnumValues(CellDetectMode) {
    return {CellDetectMode::MANUAL, CellDetectMode::AUTO};
}

} // namespace OmbrixKit
