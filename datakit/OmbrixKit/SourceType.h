#pragma once
// Where a table's text comes from.
#include "engine/core/EnumValues.h"

#include <cstdint>

namespace OmbrixKit {

enum class SourceType : std::int32_t { TEXT = 0, TEXT_ASSET = 1, WEB_SHEET = 2, WEB_SHEET_V4 = 3 };

constexpr eng::EnumRange<SourceType> EnumValues(SourceType) {
    return {SourceType::TEXT, SourceType::WEB_SHEET_V4};
}

} // namespace OmbrixKit
