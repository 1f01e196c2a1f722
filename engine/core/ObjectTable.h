#pragma once
// Slot table behind eng::Ref<T>: a reference is a slot plus a generation, so a reference to a
// destroyed object reads as absent instead of pointing at freed memory. Main thread only.
#include <cstdint>
#include <vector>

namespace eng {

class Object;

struct ObjectHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0; // zero means null
};

class ObjectTable {
public:
    static ObjectHandle Add(Object* object);
    // Every reference made from this handle reads as absent from now on; the slot is reused.
    static void Remove(ObjectHandle handle);

    static Object* Resolve(std::uint32_t slot, std::uint32_t generation) noexcept {
        if (generation == 0 || slot >= entries_.size())
            return nullptr;
        const Entry& e = entries_[slot];
        return e.generation == generation ? e.object : nullptr;
    }

    static std::size_t LiveCount() noexcept { return live_; }

private:
    struct Entry {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static inline std::vector<Entry> entries_{};
    static inline std::vector<std::uint32_t> free_{};
    static inline std::size_t live_ = 0;
};

} // namespace eng
