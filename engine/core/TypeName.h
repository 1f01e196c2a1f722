#pragma once
// The design's name of a C++ type: "OmbrixKit.SocialManager" for OmbrixKit::SocialManager, with the
// namespace, as the singletons and content name types.
#include <string>
#include <string_view>

namespace eng {
namespace detail {

std::string DesignTypeName(std::string_view compilerName);

template <class T>
constexpr std::string_view RawTypeName() {
#if defined(__clang__)
    constexpr std::string_view f = __PRETTY_FUNCTION__;
    constexpr std::string_view key = "T = ";
    constexpr auto start = f.find(key) + key.size();
    constexpr auto end = f.find_first_of("];", start);
#elif defined(__GNUC__)
    constexpr std::string_view f = __PRETTY_FUNCTION__;
    constexpr std::string_view key = "with T = ";
    constexpr auto start = f.find(key) + key.size();
    constexpr auto end = f.find_first_of("];", start);
#else
#error "unsupported compiler"
#endif
    return f.substr(start, end - start);
}

} // namespace detail

// Full name with namespace, '.' as separator ("OmbrixKit.SocialManager").
template <class T>
const std::string& TypeNameOf() {
    static const std::string name = detail::DesignTypeName(detail::RawTypeName<T>());
    return name;
}

// Class name without namespace ("SocialManager").
std::string_view ShortTypeName(std::string_view fullName);

template <class T>
std::string_view ShortTypeNameOf() {
    return ShortTypeName(TypeNameOf<T>());
}

} // namespace eng
