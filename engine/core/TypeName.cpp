#include "engine/core/TypeName.h"

namespace eng {
namespace detail {

std::string DesignTypeName(std::string_view compilerName) {
    std::string out;
    out.reserve(compilerName.size());
    static constexpr std::string_view anonymous = "(anonymous namespace)::";
    for (std::size_t i = 0; i < compilerName.size();) {
        if (compilerName.substr(i, anonymous.size()) == anonymous) {
            i += anonymous.size();
        } else if (compilerName.substr(i, 2) == "::") {
            out += '.';
            i += 2;
        } else {
            out += compilerName[i++];
        }
    }
    return out;
}

} // namespace detail

std::string_view ShortTypeName(std::string_view fullName) {
    // Template arguments may hold dots of their own; the class name is the last part before them.
    const std::size_t args = fullName.find('<');
    const std::string_view head = fullName.substr(0, args);
    const std::size_t dot = head.rfind('.');
    return dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
}

} // namespace eng
