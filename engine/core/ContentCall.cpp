/*
 * Reads, writes, clones and performs the calls that content names. Read checks the method and a
 * constant argument against the target's type and reports mismatches through its context. Invoke
 * repeats the lookup by name on each call and returns false when the target, its type or the
 * method is absent. Fits, KindText and GivenText serve only the argument check in Read.
 */
#include "engine/core/ContentCall.h"

#include "engine/core/Log.h"

namespace eng {
namespace {

// A constant argument must be of the kind the method takes; a whole number also serves a float.
bool Fits(ArgumentKind kind, const CallArgument& given) {
    // An empty argument fits every kind. The widening goes one way: 3 fits a Float method, but 2.5
    // does not fit an Int one.
    return std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return true;
            else if constexpr (std::is_same_v<V, bool>)
                return kind == ArgumentKind::Bool;
            else if constexpr (std::is_same_v<V, int>)
                return kind == ArgumentKind::Int || kind == ArgumentKind::Float;
            else if constexpr (std::is_same_v<V, float>)
                return kind == ArgumentKind::Float;
            else if constexpr (std::is_same_v<V, std::string>)
                return kind == ArgumentKind::String;
            else
                return kind == ArgumentKind::Object;
        },
        given.value);
}

// These phrases, like those of GivenText, complete the message in Read: "takes a whole number, not
// a text".
std::string_view KindText(ArgumentKind kind) {
    switch (kind) {
    case ArgumentKind::None:
        return "no argument";
    case ArgumentKind::Bool:
        return "a truth value";
    case ArgumentKind::Int:
        return "a whole number";
    case ArgumentKind::Float:
        return "a number";
    case ArgumentKind::String:
        return "a text";
    default:
        return "a reference";
    }
}

// Called only after Fits has refused the argument; Fits accepts an empty one, so the last return
// stands for a reference alone.
std::string_view GivenText(const CallArgument& given) {
    if (std::holds_alternative<bool>(given.value))
        return "a truth value";
    if (std::holds_alternative<int>(given.value))
        return "a whole number";
    if (std::holds_alternative<float>(given.value))
        return "a number";
    if (std::holds_alternative<std::string>(given.value))
        return "a text";
    return "a reference";
}

} // namespace

bool ContentCall::Invoke() const {
    return Invoke(argument);
}

bool ContentCall::Invoke(const CallArgument& with) const {
    // Resolved anew on each call, since the target may have been destroyed after the content was
    // read.
    Object* o = target.Get();
    if (!o || !o->Type())
        return false;
    const MethodAccessor* m = o->Type()->FindMethod(method);
    if (!m)
        return false;
    // The argument goes through as given, because Fits is applied only to authored constants. True
    // means the method was found and called.
    m->Invoke(o->Type()->Self(*o), with);
    return true;
}

void ValueTraits<ContentCall>::Read(const Json& j, ContentCall& call, JsonReadContext& ctx) {
    // The argument is optional, the other two entries are not. On this error the caller's value
    // stays as it was.
    if (!j.is_object() || !j.contains("target") || !j.contains("method") || !j["method"].is_string()) {
        ctx.Error("expected {\"target\": reference, \"method\": name, \"argument\": value}");
        return;
    }
    // Filled aside and moved into call at the end. The later errors have no return after them, so
    // a call with an unknown method or an unsuitable argument is still stored.
    ContentCall out;
    {
        // The braces end this scope before the method is read, so later errors are not placed
        // under "target".
        PathScope scope(ctx, "target");
        ReadValue(j["target"], out.target, ctx);
    }
    out.method = j["method"].get<std::string>();
    const Object* o = out.target.Get();
    const MethodAccessor* m = nullptr;
    // Without a target there is no type to ask: m stays null, and both the method check and the
    // argument check are skipped.
    if (o) {
        m = o->Type() ? o->Type()->FindMethod(out.method) : nullptr;
        if (!m) {
            PathScope scope(ctx, "method");
            ctx.Error(fmt::format("{} has no method \"{}\" that content may call",
                                  o->Type() ? o->Type()->Name() : std::string_view("the target"),
                                  out.method));
        }
    }
    if (auto it = j.find("argument"); it != j.end()) {
        PathScope scope(ctx, "argument");
        const Json& a = *it;
        // Integers must be tested before numbers in general, because is_number is true for both: 3
        // is stored as an int, 3.0 as a float.
        if (a.is_boolean())
            out.argument.value = a.get<bool>();
        else if (a.is_number_integer())
            out.argument.value = a.get<int>();
        else if (a.is_number())
            out.argument.value = a.get<float>();
        else if (a.is_string() && !a.get_ref<const std::string&>().empty() &&
                 (a.get_ref<const std::string&>()[0] == '@' || a.get_ref<const std::string&>()[0] == '$') &&
                 m && m->Argument() == ArgumentKind::Object) {
            // Text starting with @ or $ is a reference only if the method takes an object; for a
            // method that takes a string, "@home" stays text.
            Ref<Object> r;
            ReadValue(a, r, ctx);
            out.argument.value = r;
        } else if (a.is_string())
            out.argument.value = a.get<std::string>();
        else if (!a.is_null())
            ctx.Error("an argument is a truth value, a number, a text or a reference");
        // A null argument is left empty and therefore passes. So does one of an unsupported kind,
        // which gets only the error above.
        if (m && !Fits(m->Argument(), out.argument))
            ctx.Error(fmt::format("\"{}\" takes {}, not {}", out.method, KindText(m->Argument()),
                                  GivenText(out.argument)));
    }
    call = std::move(out);
}

Json ValueTraits<ContentCall>::Write(const ContentCall& call, JsonWriteContext& ctx) {
    Json out{{"target", WriteValue(call.target, ctx)}, {"method", call.method}};
    // An empty argument writes no key, which Read takes back as empty. References and floats need
    // their own writers; the other kinds convert to JSON directly.
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return;
            else if constexpr (std::is_same_v<V, Ref<Object>>)
                out["argument"] = WriteValue(v, ctx);
            else if constexpr (std::is_same_v<V, float>)
                out["argument"] = detail::WriteFloat(v);
            else
                out["argument"] = v;
        },
        call.argument.value);
    return out;
}

void ValueTraits<ContentCall>::Clone(const ContentCall& src, ContentCall& dst, CloneContext& ctx) {
    dst.method = src.method;
    CloneValue(src.target, dst.target, ctx);
    // Copies every kind of argument, but a reference would still name the source's object, so it
    // is then replaced by what CloneValue maps it to, as for the target.
    dst.argument = src.argument;
    if (auto* r = std::get_if<Ref<Object>>(&src.argument.value)) {
        Ref<Object> mapped;
        CloneValue(*r, mapped, ctx);
        dst.argument.value = mapped;
    }
}

} // namespace eng
