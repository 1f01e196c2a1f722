#pragma once
// Whether a sheet's cell range is given by a start and an end cell or found automatically.
#include <cstdint>

namespace OmbrixKit {

enum class CellDetectMode : std::int32_t { MANUAL = 0, AUTO = 1 };

} // namespace OmbrixKit
