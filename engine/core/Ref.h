#pragma once
// eng::Ref<T>: the one way to keep a reference to an engine object across calls.
// IsSet() is the plain test (holds any reference, even to a destroyed object); operator bool, Get()
// and comparison with nullptr are the liveness test (a destroyed object is absent).
#include "engine/core/Object.h"

#include <compare>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace eng {

class MissingReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <class T>
class Ref {
public:
    constexpr Ref() noexcept = default;
    constexpr Ref(std::nullptr_t) noexcept {}
    Ref(T* object) noexcept {
        if (object) {
            const ObjectHandle h = static_cast<const Object*>(object)->Handle();
            slot_ = h.slot;
            generation_ = h.generation;
        }
    }
    Ref(T& object) noexcept : Ref(&object) {}
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
    noexcept : slot_(other.Slot()), generation_(other.Generation()) {}

    bool IsSet() const noexcept { return generation_ != 0; }
    explicit operator bool() const noexcept { return Get() != nullptr; }

    T* Get() const noexcept {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs an engine object");
        Object* o = ObjectTable::Resolve(slot_, generation_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    // A bare use of an absent reference is a set-up error; the engine reports it where the call began.
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    // A reference of another type to the same object, absent unless the object is a U.
    template <class U>
    Ref<U> As() const noexcept {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    void Reset() noexcept { slot_ = generation_ = 0; }

    std::uint32_t Slot() const noexcept { return slot_; }
    std::uint32_t Generation() const noexcept { return generation_; }

    template <class U>
    bool operator==(const Ref<U>& other) const noexcept {
        return slot_ == other.Slot() && generation_ == other.Generation();
    }
    // Liveness comparisons: equal to an object only while the reference resolves to it, and equal to
    // nullptr when it holds nothing or its object is gone (so `ref != nullptr` means "alive").
    bool operator==(std::nullptr_t) const noexcept { return Get() == nullptr; }
    bool operator==(const T* object) const noexcept { return Get() == object; }
    auto operator<=>(const Ref& other) const noexcept {
        if (auto c = slot_ <=> other.slot_; c != 0)
            return c;
        return generation_ <=> other.generation_;
    }

private:
    T& Checked() const {
        T* p = Get();
        if (!p)
            throw MissingReferenceError(IsSet() ? "the referenced object has been destroyed"
                                                : "the reference holds no object");
        return *p;
    }

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace eng

template <class T>
struct std::hash<eng::Ref<T>> {
    std::size_t operator()(const eng::Ref<T>& r) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t{r.Slot()} << 32) | r.Generation());
    }
};
