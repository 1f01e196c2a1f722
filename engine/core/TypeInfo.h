/*
 * Turns the compile-time descriptors from FieldsOf<T>() and MethodsOf<T>() into virtual accessors
 * that work through void pointers. TypeInfo::Of<T>() builds the description on first use and
 * returns the same object from then on. A caller holding an Object gets a pointer from Self() and
 * passes it to an accessor, which casts it back to the described type and then to the class that
 * declares the member. The void pointer carries no type to check, so Self() and the accessor must
 * come from the same TypeInfo.
 */
#pragma once
// The run-time description of a type, built once from its Fields() and Methods(): content sets fields
// by name through it, destroyed components clear their fields through it, Instantiate copies them,
// and content calls methods by name through it.
#include "engine/core/Methods.h"
#include "engine/core/TypeName.h"
#include "engine/core/ValueTraits.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

// One field of a type. `self` is a pointer to an object of the described type.
class FieldAccessor {
public:
    FieldAccessor(std::string_view name, FieldKind kind) : name_(name), kind_(kind) {}
    virtual ~FieldAccessor() = default;
    std::string_view Name() const { return name_; }
    FieldKind Kind() const { return kind_; }

    virtual void Read(void* self, const Json& j, JsonReadContext& ctx) const = 0;
    virtual Json Write(const void* self, JsonWriteContext& ctx) const = 0;
    virtual void Clear(void* self) const = 0;
    virtual void Clone(const void* src, void* dst, CloneContext& ctx) const = 0;
    virtual bool HoldsRefs() const = 0;

private:
    // Only a view is kept, so the characters behind the name must outlive the accessor.
    std::string_view name_;
    FieldKind kind_;
};

enum class ArgumentKind { None, Bool, Int, Float, String, Object };

class MethodAccessor {
public:
    MethodAccessor(std::string_view name, ArgumentKind arg) : name_(name), arg_(arg) {}
    virtual ~MethodAccessor() = default;
    std::string_view Name() const { return name_; }
    ArgumentKind Argument() const { return arg_; }
    // Calls the method; a missing or mismatched argument uses the kind's default value.
    virtual void Invoke(void* self, const CallArgument& arg) const = 0;

private:
    std::string_view name_;
    ArgumentKind arg_;
};

class TypeInfo {
public:
    template <class T>
    static const TypeInfo& Of();

    const std::string& FullName() const { return fullName_; }
    // A view into fullName_, so it stays valid as long as this TypeInfo does.
    std::string_view Name() const { return ShortTypeName(fullName_); }

    const std::vector<std::unique_ptr<FieldAccessor>>& Fields() const { return fields_; }
    const std::vector<std::unique_ptr<MethodAccessor>>& Methods() const { return methods_; }
    const FieldAccessor* FindField(std::string_view name) const;
    const MethodAccessor* FindMethod(std::string_view name) const;

    // A new default object of this type, or null when the type is abstract or needs arguments.
    std::unique_ptr<Object> Create() const { return create_ ? create_() : nullptr; }
    bool CanCreate() const { return create_ != nullptr; }
    bool IsObject() const { return fromObject_ != nullptr; }
    // Whether `object` is of this type (or derived from it).
    bool Accepts(Object& object) const { return fromObject_ && fromObject_(&object) != nullptr; }
    // The pointer that field and method accessors take, for an object of this type; null otherwise.
    void* Self(Object& object) const { return fromObject_ ? fromObject_(&object) : nullptr; }
    const void* Self(const Object& object) const { return Self(const_cast<Object&>(object)); }

    // Per-frame steps the type leaves to its base (a type says so with static LacksUpdate<T>() and
    // LacksLateUpdate<T>(); the scene layer's base of behaviours works it out from the declarations).
    bool LacksUpdate() const { return lacksUpdate_; }
    bool LacksLateUpdate() const { return lacksLateUpdate_; }

private:
    TypeInfo() = default;
    bool lacksUpdate_ = false;
    bool lacksLateUpdate_ = false;
    template <class T>
    void Build();

    std::string fullName_;
    std::vector<std::unique_ptr<FieldAccessor>> fields_;
    std::vector<std::unique_ptr<MethodAccessor>> methods_;
    // Both pointers stay null for a type not derived from Object, which makes Create() and Self()
    // give null and Accepts() false. An Object type that is abstract or lacks a default
    // constructor has fromObject_ alone.
    std::unique_ptr<Object> (*create_)() = nullptr;
    void* (*fromObject_)(Object*) = nullptr;
};

namespace detail {

// Owner is the described type and Desc::Class the class the member pointer belongs to, which may
// be a base of Owner when the field is inherited.
template <class Owner, class Desc>
class TypedField final : public FieldAccessor {
public:
    using M = typename Desc::Member;
    using C = typename Desc::Class;
    explicit TypedField(const Desc& d) : FieldAccessor(d.name, d.kind), member_(d.member) {}

    void Read(void* self, const Json& j, JsonReadContext& ctx) const override {
        ReadValue(j, Get(self), ctx);
    }
    Json Write(const void* self, JsonWriteContext& ctx) const override {
        return WriteValue(Get(const_cast<void*>(self)), ctx);
    }
    void Clear(void* self) const override { ClearValue(Get(self)); }
    void Clone(const void* src, void* dst, CloneContext& ctx) const override {
        CloneValue(Get(const_cast<void*>(src)), Get(dst), ctx);
    }
    bool HoldsRefs() const override { return eng::HoldsRefs<M>(); }

private:
    // The order of the casts matters: a void pointer may only be cast back to the type it was made
    // from, Owner. The step to C& then adjusts the address if that base does not sit at the start
    // of Owner.
    M& Get(void* self) const { return static_cast<C&>(*static_cast<Owner*>(self)).*member_; }
    M C::*member_;
};

// bool has to be tested before the integral types, since it is one of them and would otherwise
// become Int. The last assertion depends on U so that it fires only for a type that reaches that
// branch.
template <class T>
constexpr ArgumentKind ArgumentKindOf() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>)
        return ArgumentKind::Bool;
    else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>)
        return ArgumentKind::Int;
    else if constexpr (std::is_floating_point_v<U>)
        return ArgumentKind::Float;
    else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>)
        return ArgumentKind::String;
    else if constexpr (IsRef<U>::value)
        return ArgumentKind::Object;
    else
        static_assert(sizeof(U) == 0, "content calls take bool, int, float, text or an object reference");
}

// Returns by value, so a method taking const std::string& binds to a temporary that lives until
// the call ends.
template <class T>
std::remove_cvref_t<T> ArgumentAs(const CallArgument& arg) {
    using U = std::remove_cvref_t<T>;
    constexpr ArgumentKind kind = ArgumentKindOf<U>();
    if constexpr (kind == ArgumentKind::Bool) {
        if (auto* b = std::get_if<bool>(&arg.value))
            return *b;
        return false;
    } else if constexpr (kind == ArgumentKind::Int) {
        // The cast also serves enums and narrower integers without a range check: 300 for a
        // std::uint8_t parameter arrives as 44.
        if (auto* i = std::get_if<int>(&arg.value))
            return static_cast<U>(*i);
        return U{};
    } else if constexpr (kind == ArgumentKind::Float) {
        if (auto* f = std::get_if<float>(&arg.value))
            return static_cast<U>(*f);
        // Whole numbers are accepted for a float parameter, so 3 arrives as 3.0f. The reverse does
        // not hold: a float given to an Int parameter yields 0.
        if (auto* i = std::get_if<int>(&arg.value))
            return static_cast<U>(*i);
        return U{};
    } else if constexpr (kind == ArgumentKind::String) {
        // For a std::string_view parameter the result points into arg, so it is valid only while
        // arg lives.
        if (auto* s = std::get_if<std::string>(&arg.value))
            return U(*s);
        return U{};
    } else {
        // As() goes through dynamic_cast, so an object that is destroyed or of another class
        // arrives as an empty reference.
        if (auto* o = std::get_if<Ref<Object>>(&arg.value))
            return o->template As<std::remove_cvref_t<decltype(*std::declval<U>().Get())>>();
        return U{};
    }
}

// Left undefined, so a descriptor that does not match the specialisation below, such as one for a
// const member function, fails to compile.
template <class Owner, class Desc>
class TypedMethod;

template <class Owner, class C, class R, class... A>
class TypedMethod<Owner, MethodDesc<C, R (C::*)(A...)>> final : public MethodAccessor {
public:
    using Fn = R (C::*)(A...);
    // ArgumentKindOf takes a single type, so a method with two or more parameters does not compile
    // here.
    static constexpr ArgumentKind Kind() {
        if constexpr (sizeof...(A) == 0)
            return ArgumentKind::None;
        else
            return ArgumentKindOf<A...>();
    }
    explicit TypedMethod(const MethodDesc<C, Fn>& d) : MethodAccessor(d.name, Kind()), fn_(d.fn) {}
    // Whatever the method returns is dropped.
    void Invoke(void* self, const CallArgument& arg) const override {
        C& obj = static_cast<C&>(*static_cast<Owner*>(self));
        if constexpr (sizeof...(A) == 0) {
            (void)arg;
            (obj.*fn_)();
        } else {
            (obj.*fn_)(ArgumentAs<A...>(arg));
        }
    }

private:
    Fn fn_;
};

} // namespace detail

// Each descriptor has its own type, so each gets its own accessor class, stored in the order
// ForEach visits them.
template <class T>
void TypeInfo::Build() {
    fullName_ = TypeNameOf<T>();
    constexpr auto fields = FieldsOf<T>();
    fields.ForEach([&](const auto& d) {
        fields_.push_back(std::make_unique<detail::TypedField<T, std::remove_cvref_t<decltype(d)>>>(d));
    });
    constexpr auto methods = MethodsOf<T>();
    methods.ForEach([&](const auto& d) {
        methods_.push_back(std::make_unique<detail::TypedMethod<T, std::remove_cvref_t<decltype(d)>>>(d));
    });
    // A type without this hook keeps false, which means its update is not reported as lacking. T
    // is passed explicitly so that a hook inherited from a base can examine the derived type.
    if constexpr (requires { T::template LacksUpdate<T>(); })
        lacksUpdate_ = T::template LacksUpdate<T>();
    if constexpr (requires { T::template LacksLateUpdate<T>(); })
        lacksLateUpdate_ = T::template LacksLateUpdate<T>();
    if constexpr (std::is_base_of_v<Object, T>) {
        // The T* from dynamic_cast is what becomes the void pointer, matching the cast back to
        // Owner in the accessors. Returning the Object* directly would break them wherever the two
        // addresses differ.
        fromObject_ = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            create_ = []() -> std::unique_ptr<Object> {
                auto made = std::make_unique<T>();
                // Of<T>() is reached only when the creator runs, after the description is
                // finished. Calling it during Build() would re-enter the initialisation of the
                // static in Of(), which is undefined.
                made->SetType(&TypeInfo::Of<T>());
                return made;
            };
        }
    }
}

template <class T>
const TypeInfo& TypeInfo::Of() {
    // The language runs this initialiser once even when several threads arrive together, so the
    // address can stand for the type's identity.
    static const TypeInfo* info = [] {
        auto* t = new TypeInfo(); // lives for the process, like the type itself
        t->Build<T>();
        return t;
    }();
    return *info;
}

} // namespace eng
