#pragma once
// A call that content names: a target component, one of its type's Methods() and an argument.
// Buttons, sliders, drag surfaces and animation events hold these. A name the type does not list is
// reported when the content is read, never at the call.
#include "engine/core/TypeInfo.h"

#include <string>

namespace eng {

struct ContentCall {
    Ref<Object> target;
    std::string method;
    CallArgument argument;

    // Calls the method when the target lives; false when there is nothing to call.
    bool Invoke() const;
    // Calls with this argument instead of the authored one (a slider passes its value).
    bool Invoke(const CallArgument& with) const;
};

// {"target": "@Canvas/Manager#UIManager", "method": "OnClick_StartGame", "argument": 3}
template <>
struct ValueTraits<ContentCall> {
    static constexpr bool HoldsRefs = true;
    static void Read(const Json& j, ContentCall& call, JsonReadContext& ctx);
    static Json Write(const ContentCall& call, JsonWriteContext& ctx);
    static void Clone(const ContentCall& src, ContentCall& dst, CloneContext& ctx);
};

} // namespace eng
