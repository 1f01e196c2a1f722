#pragma once
// A type lists its members once, in a static constexpr Fields(); content loading, field clearing,
// record JSON and lookups by name all read that one list.
//   Tunable: content may set it.  State: listed (and cleared) but never authored.
//   Property: a record property with a hidden backing field, found by the property's name.
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace eng {

enum class FieldKind { Tunable, State, Property };

template <class C, class M>
struct FieldDesc {
    using Class = C;
    using Member = M;
    std::string_view name;
    M C::*member;
    FieldKind kind;
};

template <class C, class M>
constexpr FieldDesc<C, M> Tunable(std::string_view name, M C::*member) {
    return {name, member, FieldKind::Tunable};
}
template <class C, class M>
constexpr FieldDesc<C, M> State(std::string_view name, M C::*member) {
    return {name, member, FieldKind::State};
}
template <class C, class M>
constexpr FieldDesc<C, M> Property(std::string_view name, M C::*member) {
    return {name, member, FieldKind::Property};
}

// A compile-time list of descriptions, shared by FieldList and MethodList.
template <class... D>
struct DescList {
    std::tuple<D...> items;
    constexpr DescList(D... descs) : items(descs...) {}
    static constexpr std::size_t Size = sizeof...(D);

    template <class F>
    constexpr void ForEach(F&& f) const {
        std::apply([&](const auto&... d) { (f(d), ...); }, items);
    }
};

template <class... D>
struct FieldList : DescList<D...> {
    constexpr FieldList(D... descs) : DescList<D...>(descs...) {}
};

// A derived type's list: its base's entries first, then its own.
template <template <class...> class List, class... A, class... B>
constexpr auto Concat(const List<A...>& base, const List<B...>& own) {
    return std::apply([](const auto&... all) { return List<A..., B...>(all...); },
                      std::tuple_cat(base.items, own.items));
}

template <class T>
concept HasFields = requires {
    T::Fields();
};

template <class T>
constexpr auto FieldsOf() {
    if constexpr (HasFields<T>)
        return T::Fields();
    else
        return FieldList<>();
}

} // namespace eng
