#pragma once
// The wording of the physics layer's refusals of authored sizes.
#include "engine/core/Vector3.h"

#include <fmt/ostream.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

inline std::string PositiveSizeError(std::string_view field, float value) {
    if (std::isfinite(value) && value > 0.0f)
        return {};
    return fmt::format("{} {} is not a positive size", field, value);
}

inline std::string PositiveSizeError(std::string_view field, Vector3 value) {
    for (float v : {value.x, value.y, value.z})
        if (!std::isfinite(v) || v <= 0.0f)
            return fmt::format("{} {} is not a positive size", field, fmt::streamed(value));
    return {};
}

// The first error of a list, or none.
inline std::string FirstError(std::initializer_list<std::string> errors) {
    for (const std::string& e : errors)
        if (!e.empty())
            return e;
    return {};
}

} // namespace eng
