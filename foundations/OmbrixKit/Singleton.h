#pragma once
// A plain-object singleton usable from any thread, for a type whose constructors are not public: the
// type names OmbrixKit::Singleton<T> a friend and keeps a non-public parameterless constructor. A type
// that can be constructed or copied from outside cannot be held to one object, and Instance() raises.
#include "engine/core/TypeName.h"
#include "foundations/OmbrixKit/InvalidOperationError.h"

#include <atomic>
#include <fmt/format.h>
#include <mutex>
#include <type_traits>

namespace OmbrixKit {

template <class T>
class Singleton {
public:
    static T* Instance() {
        if (T* made = _instance.load(std::memory_order_seq_cst))
            return made;
        return CreateInstance();
    }

private:
    // Public constructors this check can see: default, copy and move.
    static constexpr bool HasPublicCtor = std::is_default_constructible_v<T> ||
                                          std::is_copy_constructible_v<T> || std::is_move_constructible_v<T>;

    static T* CreateInstance() {
        std::lock_guard<std::mutex> lock(_syncobj);
        if (T* made = _instance.load(std::memory_order_seq_cst))
            return made;
        if constexpr (HasPublicCtor) {
            throw InvalidOperationError(fmt::format(
                "{} has at least one accesible ctor making it impossible to enforce singleton behaviour",
                eng::ShortTypeNameOf<T>()));
        } else {
            T* made = new T(); // lives for the process: the singleton has no way to forget it
            _instance.store(made, std::memory_order_seq_cst);
            return made;
        }
    }

    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex _syncobj;
};

} // namespace OmbrixKit
