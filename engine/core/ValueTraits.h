/*
 * Picks, at compile time and from the declared type alone, how a value is read, written, cleared
 * or cloned. ReadValue, WriteValue, ClearValue and CloneValue test the type against the traits in
 * detail and recurse into elements, pairs and record fields until they reach plain values. Bad
 * data is recorded in the context under the path that PathScope keeps, and reading carries on, so
 * a caller has to check HasErrors afterwards. HoldsRefs decides whether a clone can be one
 * assignment or has to walk the value. A type that no branch of reading or writing matches stops
 * the build.
 */
#pragma once
// What the engine can do with a field's value, by its declared type: read it from JSON, write it,
// clear it (the field-clearing rules of destroyed components), and copy it into a fresh copy of a
// template with references remapped into the copy.
//
// A type with its own rules specialises ValueTraits<T> with static Read, Write and Clone.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Fields.h"
#include "engine/core/Json.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/ValueContext.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <fmt/format.h>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

// Left without a body on purpose of the test below: sizeof fails on an incomplete type, so
// HasValueTraits is true just for specialised types. A specialisation must be visible before the
// first use of its type here, since the answer may not change later in a translation unit.
template <class T>
struct ValueTraits; // customisation point, see above

template <class T>
concept HasValueTraits = requires {
    sizeof(ValueTraits<T>);
};

namespace detail {

// These traits match the exact template. A class derived from std::vector, or a const-qualified
// type, gives false and falls through to the later branches.
template <class T>
struct IsVectorLike : std::false_type {};
template <class T, class A>
struct IsVectorLike<std::vector<T, A>> : std::true_type {};
template <class T, class A>
struct IsVectorLike<std::deque<T, A>> : std::true_type {};

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

// Covers std::set alone. A std::unordered_set matches no trait here, so it needs its own
// ValueTraits to be read or written.
template <class T>
struct IsSet : std::false_type {};
template <class T, class C, class A>
struct IsSet<std::set<T, C, A>> : std::true_type {};

template <class T>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// ClearValue uses this to tell a shared collection, whose contents it empties, from any other
// shared object, which it just lets go of.
template <class T>
inline constexpr bool IsCollection =
    IsVectorLike<T>::value || IsStdArray<T>::value || IsMap<T>::value || IsSet<T>::value;

// Types derived from Object are kept out even when they have Fields(), so a value never reads or
// writes an engine object inline; fields point to them through Ref.
template <class T>
concept Record = HasFields<T> && !std::is_base_of_v<Object, T>;

template <class T>
inline constexpr bool IsMathValue = std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                                    std::is_same_v<T, Quaternion> || std::is_same_v<T, Color>;

// Numbers are written at the precision of their type, so 0.1f is written as 0.1.
inline Json WriteFloat(float f) {
    // JSON has no NaN or infinity, so both become null.
    if (!std::isfinite(f))
        return nullptr;
    // The detour through text finds the shortest decimal that identifies the float. Widening 0.1f
    // directly would store 0.10000000149..., while "0.1" parsed as a double is written as 0.1.
    return std::strtod(fmt::format("{}", f).c_str(), nullptr);
}
inline Json WriteFloat(float f, JsonWriteContext& ctx) {
    // The flag lets the caller learn afterwards that data was lost; the null in the output alone
    // doesn't tell it from an empty reference.
    if (!std::isfinite(f))
        ctx.nonFinite = true;
    return WriteFloat(f);
}

// Stores into out only on success, so a failed read keeps the old value. For an 8-bit unsigned
// field, 200 is stored, 300 and -1 are out of range, 3.0 is accepted as 3, and 3.5 is refused as
// not whole.
template <class T>
bool ReadNumber(const Json& j, T& out, JsonReadContext& ctx) {
    if constexpr (std::is_integral_v<T>) {
        if (j.is_number_integer()) {
            // Signed and unsigned JSON integers are fetched separately because neither 64-bit type
            // can hold the full range of the other.
            if (j.is_number_unsigned()) {
                const auto u = j.get<std::uint64_t>();
                if (u <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                    out = static_cast<T>(u);
                    return true;
                }
            } else {
                const auto i = j.get<std::int64_t>();
                // The upper bound is compared as unsigned: cast to int64, the maximum of a uint64
                // field would turn into -1 and refuse every positive number. Negative values skip
                // that test, as they would wrap to huge ones.
                if (i >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                    (i < 0 || static_cast<std::uint64_t>(i) <=
                                  static_cast<std::uint64_t>(std::numeric_limits<T>::max()))) {
                    out = static_cast<T>(i);
                    return true;
                }
            }
            ctx.Error("the number is out of range");
            return false;
        }
        if (j.is_number_float()) {
            const double d = j.get<double>();
            // The floor test refuses fractions, and the limits are checked before the cast because
            // converting an out-of-range double to an integer is undefined.
            if (std::floor(d) == d && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                d <= static_cast<double>(std::numeric_limits<T>::max())) {
                out = static_cast<T>(d);
                return true;
            }
        }
        ctx.Error("expected a whole number");
        return false;
    } else {
        if (!j.is_number()) {
            ctx.Error("expected a number");
            return false;
        }
        out = static_cast<T>(j.get<double>());
        return true;
    }
}

} // namespace detail

// Declared ahead because these functions and the readers call each other: a vector of records goes
// through ReadValue, ReadSequence, ReadValue, ReadRecord and back to ReadValue for each field.
template <class T>
void ReadValue(const Json& j, T& value, JsonReadContext& ctx);
template <class T>
Json WriteValue(const T& value, JsonWriteContext& ctx);
template <class T>
void CloneValue(const T& src, T& dst, CloneContext& ctx);
template <class T>
void ReadRecord(const Json& j, T& record, JsonReadContext& ctx);
template <class T>
Json WriteRecord(const T& record, JsonWriteContext& ctx);

// A custom ValueTraits holds references only when it says so with a HoldsRefs member; the member is
// named only where it exists.
template <class T>
constexpr bool ValueTraitsHoldRefs() {
    // Without the member the answer is false, and CloneValue then assigns the value instead of
    // calling the type's Clone. A specialisation that stores references must therefore declare
    // HoldsRefs as true, or its copies keep pointing at the template's objects.
    if constexpr (requires { ValueTraits<T>::HoldsRefs; })
        return ValueTraits<T>::HoldsRefs;
    else
        return false;
}

// Whether a value of type T can hold engine references (a copy of a template remaps them).
template <class T>
constexpr bool HoldsRefs() {
    using namespace detail;
    // A shared_ptr has no branch in this chain and counts as holding none, so cloning copies the
    // pointer and both copies share one object.
    if constexpr (IsRef<T>::value)
        return true;
    else if constexpr (HasValueTraits<T>)
        return ValueTraitsHoldRefs<T>();
    else if constexpr (IsVectorLike<T>::value || IsStdArray<T>::value || IsSet<T>::value ||
                       IsOptional<T>::value)
        return HoldsRefs<typename T::value_type>();
    else if constexpr (IsMap<T>::value)
        return HoldsRefs<typename T::key_type>() || HoldsRefs<typename T::mapped_type>();
    else if constexpr (IsPair<T>::value)
        return HoldsRefs<typename T::first_type>() || HoldsRefs<typename T::second_type>();
    else if constexpr (Record<T>) {
        bool any = false;
        // Only the member types matter, so no record instance is needed. One field that can hold a
        // reference is enough to make the whole record be cloned field by field.
        T::Fields().ForEach([&](const auto& f) {
            using M = typename std::remove_cvref_t<decltype(f)>::Member;
            any = any || HoldsRefs<M>();
        });
        return any;
    } else
        return false;
}

namespace detail {

// A value with every member at zero, whatever its member initialisers say: a colour is (0, 0, 0, 0), a
// rotation all zeros, and a record's listed members zeroed one by one.
template <class T>
void ZeroValue(T& value) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        value = T{};
    } else if constexpr (Record<T>) {
        // The assignment resets members that Fields() doesn't list. The listed ones are then
        // zeroed separately, because T{} runs the member initialisers and could leave, say, a 1
        // behind.
        if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>)
            value = T{};
        T::Fields().ForEach([&](const auto& f) { ZeroValue(value.*(f.member)); });
    } else if constexpr (IsPair<T>::value) {
        // Pairs and arrays are taken apart before the general class branches so that each element
        // follows its own rule, for instance a text beside a colour.
        ZeroValue(value.first);
        ZeroValue(value.second);
    } else if constexpr (IsStdArray<T>::value) {
        for (auto& e : value)
            ZeroValue(e);
    } else if constexpr (std::is_class_v<T> && std::is_trivially_copyable_v<T>) {
        // Builds the value from zero bytes and so bypasses constructors and initialisers; this is
        // what gives a trivially copyable structure zeros where T{} would give its defaults.
        value = std::bit_cast<T>(std::array<unsigned char, sizeof(T)>{});
    } else if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>) {
        // Reached by types that own resources, such as texts and collections, whose bytes must not
        // be overwritten. A type that can't be default constructed and move assigned is left as it
        // is.
        value = T{};
    }
}

} // namespace detail

// The clearing of a destroyed component's field: primitives (bool, characters, integers, floating
// point) keep their value; a shared collection is emptied for every holder; everything else returns
// to its type's default (references to nothing, texts and collections empty, structures to all zeros,
// enumerations to 0).
template <class T>
void ClearValue(T& value) {
    using namespace detail;
    if constexpr (std::is_arithmetic_v<T>) {
        return;
    } else if constexpr (IsSharedPtr<T>::value) {
        using E = typename T::element_type;
        if constexpr (IsCollection<E>) {
            // The contents are emptied before the pointer is dropped, since other holders keep the
            // same collection alive and would otherwise still see its elements. A std::array can't
            // shrink, so its elements are zeroed instead.
            if (value) {
                if constexpr (IsStdArray<E>::value)
                    for (auto& e : *value)
                        detail::ZeroValue(e);
                else
                    value->clear();
            }
        }
        // Drops this holder's share only; a pointee that isn't a collection stays unchanged for
        // the others.
        value.reset();
    } else {
        // Keeping primitives applies to the field itself, not to what is nested in it: an int
        // field holding 5 stays 5, but an int inside a record field becomes 0.
        detail::ZeroValue(value);
    }
}

namespace detail {

// The readers of each kind of value, one per kind; ReadValue picks one by the declared type.

inline void ReadBool(const Json& j, bool& value, JsonReadContext& ctx) {
    if (j.is_boolean())
        value = j.get<bool>();
    else
        ctx.Error("expected true or false");
}

template <class T>
void ReadEnum(const Json& j, T& value, JsonReadContext& ctx) {
    static_assert(DescribedEnum<T>,
                  "name the enumeration's values with EnumValues (engine/core/EnumValues.h)");
    // Reading through the underlying type gives the range check first: with an 8-bit enumeration,
    // 257 is an error rather than wrapping to 1. Numbers that fit must still be among the listed
    // values.
    std::underlying_type_t<T> raw{};
    if (!ReadNumber(j, raw, ctx))
        return;
    if (EnumValues(T{}).Contains(raw))
        value = static_cast<T>(raw);
    else
        ctx.Error(fmt::format("{} is not one of the enumeration's values", raw));
}

inline void ReadText(const Json& j, std::string& value, JsonReadContext& ctx) {
    if (j.is_string())
        value = j.get<std::string>();
    else
        ctx.Error("expected a text");
}

// Vectors, quaternions and colours are arrays of numbers; a colour may leave out its alpha (1).
template <class T>
void ReadMathValue(const Json& j, T& value, JsonReadContext& ctx) {
    constexpr std::size_t n = std::is_same_v<T, Vector2> ? 2 : std::is_same_v<T, Vector3> ? 3 : 4;
    // The fourth part starts at 1 for a colour, so [1, 0.5, 0] reads as (1, 0.5, 0, 1). The parts
    // are collected here first, and an element that isn't a number leaves the old value whole.
    float parts[4] = {0, 0, 0, std::is_same_v<T, Color> ? 1.0f : 0.0f};
    const bool colorWithoutAlpha = std::is_same_v<T, Color> && j.is_array() && j.size() == 3;
    if (!j.is_array() || (j.size() != n && !colorWithoutAlpha)) {
        ctx.Error(fmt::format("expected an array of {} numbers", n));
        return;
    }
    // Runs to the size of the JSON array, not to n, because a colour may have three entries; the
    // check above keeps the index within the four parts.
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.Error(fmt::format("expected an array of {} numbers", n));
            return;
        }
        parts[i] = static_cast<float>(j[i].template get<double>());
    }
    if constexpr (std::is_same_v<T, Vector2>)
        value = Vector2{parts[0], parts[1]};
    else if constexpr (std::is_same_v<T, Vector3>)
        value = Vector3{parts[0], parts[1], parts[2]};
    else if constexpr (std::is_same_v<T, Quaternion>)
        value = Quaternion{parts[0], parts[1], parts[2], parts[3]};
    else
        value = Color{parts[0], parts[1], parts[2], parts[3]};
}

template <class T>
void ReadRef(const Json& j, Ref<T>& value, JsonReadContext& ctx) {
    if (j.is_null()) {
        value.Reset();
    } else if (!j.is_string()) {
        ctx.Error("expected a reference text (\"@path\", \"@path#Type\" or \"$resource\") or null");
    } else {
        // The lambda captures nothing, which is what lets it convert to the plain function pointer
        // Accept. It tells the context which type is wanted; T must be complete here for the
        // dynamic_cast.
        Object* o = ctx.ResolveReference(j.get_ref<const std::string&>(), [](Object* candidate) -> Object* {
            return dynamic_cast<T*>(candidate);
        });
        // A text that doesn't resolve gives a null pointer, so the old reference is replaced by an
        // empty one, not kept.
        value = Ref<T>(dynamic_cast<T*>(o));
    }
}

// std::optional and std::shared_ptr: null is empty, anything else a value.
template <class T>
void ReadNullable(const Json& j, T& value, JsonReadContext& ctx) {
    if (j.is_null()) {
        value.reset();
    } else if constexpr (IsOptional<T>::value) {
        // The value starts from its defaults, not from what was held before, so record keys
        // missing from the JSON don't keep earlier contents.
        typename T::value_type v{};
        ReadValue(j, v, ctx);
        value = std::move(v);
    } else {
        // A new object is made instead of writing through the old pointer, so other holders of the
        // old one see no change.
        auto v = std::make_shared<typename T::element_type>();
        ReadValue(j, *v, ctx);
        value = std::move(v);
    }
}

// Vectors, deques and sets: an array of any length.
template <class T>
void ReadSequence(const Json& j, T& value, JsonReadContext& ctx) {
    if (!j.is_array()) {
        ctx.Error("expected an array");
        return;
    }
    // Filled apart and moved in at the end, so the JSON replaces the old elements instead of
    // adding to them.
    T out;
    for (std::size_t i = 0; i < j.size(); ++i) {
        PathScope scope(ctx, i);
        typename T::value_type v{};
        // A bad element is reported and still stored with its default, which keeps later positions
        // aligned: [1, "x", 3] read into ints gives 1, 0, 3 and one error at [1]. In a set, equal
        // elements merge silently.
        ReadValue(j[i], v, ctx);
        if constexpr (IsSet<T>::value)
            out.insert(std::move(v));
        else
            out.push_back(std::move(v));
    }
    value = std::move(out);
}

template <class T>
void ReadFixedArray(const Json& j, T& value, JsonReadContext& ctx) {
    if (!j.is_array() || j.size() != value.size()) {
        ctx.Error(fmt::format("expected an array of {} values", value.size()));
        return;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        PathScope scope(ctx, i);
        // Reads into the existing elements, so one that fails keeps its earlier value, unlike in a
        // vector, where it becomes the default.
        ReadValue(j[i], value[i], ctx);
    }
}

template <class T>
void ReadPair(const Json& j, T& value, JsonReadContext& ctx) {
    if (!j.is_array() || j.size() != 2) {
        ctx.Error("expected a pair [first, second]");
        return;
    }
    PathScope scope(ctx, std::size_t{0});
    ReadValue(j[0], value.first, ctx);
    ReadValue(j[1], value.second, ctx);
}

// A map with text keys is an object; any other key type makes it an array of [key, value] pairs.
template <class T>
void ReadMap(const Json& j, T& value, JsonReadContext& ctx) {
    using K = typename T::key_type;
    using V = typename T::mapped_type;
    T out;
    if constexpr (std::is_same_v<K, std::string>) {
        if (!j.is_object()) {
            ctx.Error("expected an object");
            return;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            // The key serves as the path part, so an error inside an entry names the entry it came
            // from.
            PathScope scope(ctx, it.key());
            V v{};
            ReadValue(it.value(), v, ctx);
            out.emplace(it.key(), std::move(v));
        }
    } else {
        if (!j.is_array()) {
            ctx.Error("expected an array of [key, value] pairs");
            return;
        }
        for (std::size_t i = 0; i < j.size(); ++i) {
            PathScope scope(ctx, i);
            std::pair<K, V> kv{};
            ReadValue(j[i], kv, ctx);
            // A repeated key takes the last value: [[1, "a"], [1, "b"]] leaves 1 with "b". An
            // entry whose key fails to read is still stored, under the default key.
            out.insert_or_assign(std::move(kv.first), std::move(kv.second));
        }
    }
    value = std::move(out);
}

} // namespace detail

template <class T>
void ReadValue(const Json& j, T& value, JsonReadContext& ctx) {
    using namespace detail;
    // The order of the tests matters. ValueTraits comes first so that a type can override every
    // built-in rule, and bool precedes the arithmetic test because it is arithmetic too and would
    // otherwise be read as a number.
    if constexpr (HasValueTraits<T>)
        ValueTraits<T>::Read(j, value, ctx);
    else if constexpr (std::is_same_v<T, bool>)
        ReadBool(j, value, ctx);
    else if constexpr (std::is_arithmetic_v<T>)
        ReadNumber(j, value, ctx);
    else if constexpr (std::is_enum_v<T>)
        ReadEnum(j, value, ctx);
    else if constexpr (std::is_same_v<T, std::string>)
        ReadText(j, value, ctx);
    else if constexpr (IsMathValue<T>)
        ReadMathValue(j, value, ctx);
    else if constexpr (IsRef<T>::value)
        ReadRef(j, value, ctx);
    else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value)
        ReadNullable(j, value, ctx);
    else if constexpr (IsVectorLike<T>::value || IsSet<T>::value)
        ReadSequence(j, value, ctx);
    else if constexpr (IsStdArray<T>::value)
        ReadFixedArray(j, value, ctx);
    else if constexpr (IsPair<T>::value)
        ReadPair(j, value, ctx);
    else if constexpr (IsMap<T>::value)
        ReadMap(j, value, ctx);
    else if constexpr (Record<T>)
        ReadRecord(j, value, ctx);
    else
        static_assert(sizeof(T) == 0, "this type cannot be read from JSON: give it Fields() or ValueTraits");
}

template <class T>
Json WriteValue(const T& value, JsonWriteContext& ctx) {
    using namespace detail;
    if constexpr (HasValueTraits<T>) {
        return ValueTraits<T>::Write(value, ctx);
    } else if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return WriteFloat(value, ctx);
    } else if constexpr (std::is_arithmetic_v<T>) {
        // Doubles need no detour through text, as JSON numbers hold them directly; a long double
        // is narrowed to double.
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isfinite(value))
                return static_cast<double>(value);
            ctx.nonFinite = true;
            return nullptr;
        } else
            return value;
    } else if constexpr (std::is_enum_v<T>) {
        // Written as its number without checking it against the listed values, whereas ReadEnum
        // accepts only listed ones.
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return Json::array({WriteFloat(value.x, ctx), WriteFloat(value.y, ctx)});
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return Json::array({WriteFloat(value.x, ctx), WriteFloat(value.y, ctx), WriteFloat(value.z, ctx)});
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        return Json::array({WriteFloat(value.x, ctx), WriteFloat(value.y, ctx), WriteFloat(value.z, ctx),
                            WriteFloat(value.w, ctx)});
    } else if constexpr (std::is_same_v<T, Color>) {
        return Json::array({WriteFloat(value.r, ctx), WriteFloat(value.g, ctx), WriteFloat(value.b, ctx),
                            WriteFloat(value.a, ctx)});
    } else if constexpr (IsRef<T>::value) {
        // An empty reference is written as null here, so WriteReference isn't asked about it.
        return value ? ctx.WriteReference(value.Get()) : Json(nullptr);
    } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
        return value ? WriteValue(*value, ctx) : Json(nullptr);
    } else if constexpr (IsVectorLike<T>::value || IsSet<T>::value || IsStdArray<T>::value) {
        Json out = Json::array();
        for (const auto& v : value)
            out.push_back(WriteValue(v, ctx));
        return out;
    } else if constexpr (IsPair<T>::value) {
        // Json::array is spelled out because a bare brace list whose items are all two-element
        // arrays starting with a text would become an object.
        return Json::array({WriteValue(value.first, ctx), WriteValue(value.second, ctx)});
    } else if constexpr (IsMap<T>::value) {
        if constexpr (std::is_same_v<typename T::key_type, std::string>) {
            Json out = Json::object();
            for (const auto& [k, v] : value)
                out[k] = WriteValue(v, ctx);
            return out;
        } else {
            // The pairs follow the map's own iteration order: sorted for std::map, unspecified for
            // std::unordered_map, so two equal unordered maps may be written differently.
            Json out = Json::array();
            for (const auto& [k, v] : value)
                out.push_back(Json::array({WriteValue(k, ctx), WriteValue(v, ctx)}));
            return out;
        }
    } else if constexpr (Record<T>) {
        return WriteRecord(value, ctx);
    } else {
        static_assert(sizeof(T) == 0, "this type cannot be written to JSON: give it Fields() or ValueTraits");
    }
}

template <class T>
void CloneValue(const T& src, T& dst, CloneContext& ctx) {
    using namespace detail;
    // Without references a plain assignment does it all; a type that can't be copy assigned leaves
    // dst untouched. In the branches below, src and dst must be different objects, because
    // collections clear dst before they read src.
    if constexpr (!HoldsRefs<T>()) {
        if constexpr (std::is_copy_assignable_v<T>)
            dst = src;
    } else if constexpr (HasValueTraits<T>) {
        ValueTraits<T>::Clone(src, dst, ctx);
    } else if constexpr (IsRef<T>::value) {
        using Target = typename std::remove_cvref_t<decltype(*src.Get())>;
        Object* o = src.Get();
        // Remap returns the counterpart inside the copy, or the same object when it lies outside
        // the copied tree. If the result isn't a Target, the cast makes the reference empty.
        dst = o ? Ref<Target>(dynamic_cast<Target*>(ctx.Remap(o))) : src;
    } else if constexpr (IsOptional<T>::value) {
        if (!src) {
            dst.reset();
        } else {
            dst.emplace();
            CloneValue(*src, *dst, ctx);
        }
    } else if constexpr (IsVectorLike<T>::value) {
        dst.clear();
        for (const auto& v : src) {
            // The element is created in place and then filled, so element types need a default
            // constructor.
            dst.emplace_back();
            CloneValue(v, dst.back(), ctx);
        }
    } else if constexpr (IsStdArray<T>::value) {
        for (std::size_t i = 0; i < src.size(); ++i)
            CloneValue(src[i], dst[i], ctx);
    } else if constexpr (IsSet<T>::value) {
        dst.clear();
        for (const auto& v : src) {
            // Set elements can't be changed once inserted, so each is cloned first and then placed
            // by its remapped value. The order may therefore differ from src, and elements that
            // become equal merge.
            typename T::value_type copy{};
            CloneValue(v, copy, ctx);
            dst.insert(std::move(copy));
        }
    } else if constexpr (IsPair<T>::value) {
        CloneValue(src.first, dst.first, ctx);
        CloneValue(src.second, dst.second, ctx);
    } else if constexpr (IsMap<T>::value) {
        dst.clear();
        for (const auto& [k, v] : src) {
            typename T::key_type key{};
            typename T::mapped_type val{};
            // Keys are remapped as well as values. Should two keys become equal, emplace keeps the
            // first entry.
            CloneValue(k, key, ctx);
            CloneValue(v, val, ctx);
            dst.emplace(std::move(key), std::move(val));
        }
    } else if constexpr (Record<T>) {
        // Copies fields of every kind, State included. A member missing from Fields() keeps what
        // dst had, although the plain assignment above would copy it for a record without
        // references.
        T::Fields().ForEach([&](const auto& f) { CloneValue(src.*(f.member), dst.*(f.member), ctx); });
    } else {
        dst = src;
    }
}

// Records read and write their Tunable and Property fields by name; keys without a field are
// ignored (reported under strictKeys) and fields without a key keep their value.
template <class T>
void ReadRecord(const Json& j, T& record, JsonReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected an object");
        return;
    }
    constexpr auto fields = T::Fields();
    fields.ForEach([&](const auto& f) {
        // State fields are skipped even when the JSON names them, unless the context asks for all
        // fields.
        if (f.kind == FieldKind::State && !ctx.allFields)
            return;
        auto it = j.find(f.name);
        if (it == j.end())
            return;
        PathScope scope(ctx, f.name);
        // Reads over the present value, so a nested record given only some of its keys keeps its
        // other fields. A key present with null is still read, and is an error for types that
        // don't accept null.
        ReadValue(*it, record.*(f.member), ctx);
    });
    if (ctx.strictKeys) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            fields.ForEach([&](const auto& f) {
                // A State field counts as known only when it was also read above, so naming one in
                // strict content is reported as unknown.
                known = known || (f.name == it.key() && (f.kind != FieldKind::State || ctx.allFields));
            });
            if (!known)
                ctx.Error(fmt::format("unknown field \"{}\"", it.key()));
        }
    }
}

template <class T>
Json WriteRecord(const T& record, JsonWriteContext& ctx) {
    Json out = Json::object();
    T::Fields().ForEach([&](const auto& f) {
        // The same condition as in ReadRecord, so with equal allFields settings the keys written
        // are those read back, even under strictKeys.
        if (f.kind != FieldKind::State || ctx.allFields)
            out[std::string(f.name)] = WriteValue(record.*(f.member), ctx);
    });
    return out;
}

// An authored curve: {"keys": [[time, value, inTangent, outTangent], ...]}.
template <>
struct ValueTraits<AnimationCurve> {
    static void Read(const Json& j, AnimationCurve& curve, JsonReadContext& ctx) {
        // The test for "keys" must come before the lookup, because indexing a const JSON object
        // with a missing key is undefined.
        if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array()) {
            ctx.Error("expected {\"keys\": [[time, value, inTangent, outTangent], ...]}");
            return;
        }
        AnimationCurve out;
        const Json& keys = j["keys"];
        for (std::size_t i = 0; i < keys.size(); ++i) {
            PathScope scope(ctx, i);
            // A malformed key is reported and still added, with zeros for the parts that couldn't
            // be read.
            std::array<float, 4> k{};
            ReadValue(keys[i], k, ctx);
            out.AddKey(Keyframe{k[0], k[1], k[2], k[3]});
        }
        curve = std::move(out);
    }
    static Json Write(const AnimationCurve& curve, JsonWriteContext& ctx) {
        Json keys = Json::array();
        // A tangent or value that isn't finite becomes null, which Read reports as an error and
        // leaves at 0.
        for (const Keyframe& k : curve.Keys())
            keys.push_back(
                Json::array({detail::WriteFloat(k.time, ctx), detail::WriteFloat(k.value, ctx),
                             detail::WriteFloat(k.inTangent, ctx), detail::WriteFloat(k.outTangent, ctx)}));
        // The braces hold one pair starting with a text, which makes this an object with the
        // single entry "keys".
        return Json{{"keys", keys}};
    }
    static void Clone(const AnimationCurve& src, AnimationCurve& dst, CloneContext&) { dst = src; }
};

} // namespace eng
