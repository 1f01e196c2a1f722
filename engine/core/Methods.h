#pragma once
// What content may call by name (buttons, sliders, drag surfaces, animation events): a type lists
// those methods once in a static constexpr Methods(). A method takes no argument or one of the
// kinds of CallArgument.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <variant>

namespace eng {

struct CallArgument {
    std::variant<std::monostate, bool, int, float, std::string, Ref<Object>> value;
};

template <class C, class Fn>
struct MethodDesc {
    using Class = C;
    std::string_view name;
    Fn fn;
};

template <class C, class R, class... A>
constexpr MethodDesc<C, R (C::*)(A...)> Method(std::string_view name, R (C::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "content calls take at most one argument");
    return {name, fn};
}

template <class... D>
struct MethodList : DescList<D...> {
    constexpr MethodList(D... descs) : DescList<D...>(descs...) {}
};

template <class T>
concept HasMethods = requires {
    T::Methods();
};

template <class T>
constexpr auto MethodsOf() {
    if constexpr (HasMethods<T>)
        return T::Methods();
    else
        return MethodList<>();
}

} // namespace eng
