#pragma once
// The values an enumeration may hold in content and saved data. Every enumeration that a field or a
// saved value holds names them once, beside its declaration, with an EnumValues overload that is found
// by the enumeration's type:
//     constexpr EnumRange<LoopMode> EnumValues(LoopMode) {
//         return {LoopMode::Restart, LoopMode::Incremental};
//     }
// Reading checks each number against them, so a value outside the enumeration never reaches the code.
#include <concepts>
#include <type_traits>

namespace eng {

// Every value from first to last.
template <class E>
struct EnumRange {
    E first;
    E last;
    constexpr bool Contains(std::underlying_type_t<E> raw) const {
        using U = std::underlying_type_t<E>;
        return raw >= static_cast<U>(first) && raw <= static_cast<U>(last);
    }
};

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(E e, std::underlying_type_t<E> raw) {
    { EnumValues(e).Contains(raw) } -> std::same_as<bool>;
};

} // namespace eng
