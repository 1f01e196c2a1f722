/*
 * Hands out slots and takes them back, so that a handle matches its entry's generation only while
 * its object is registered.
 */
#include "engine/core/ObjectTable.h"

namespace eng {

ObjectHandle ObjectTable::Add(Object* object) {
    if (entries_.empty())
        entries_.push_back(Entry{nullptr, 1}); // slot 0 stays unused so that a zeroed handle is null
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back(Entry{});
    }
    entries_[slot].object = object;
    ++live_;
    return ObjectHandle{slot, entries_[slot].generation};
}

void ObjectTable::Remove(ObjectHandle handle) {
    if (handle.slot == 0 || handle.slot >= entries_.size())
        return;
    Entry& e = entries_[handle.slot];
    // A second Remove of one handle stops here, so a slot cannot enter the free list twice.
    if (e.generation != handle.generation || e.object == nullptr)
        return;
    e.object = nullptr;
    // Makes old handles stale: slot 5 freed at generation 1 returns as generation 2. Wrapping
    // skips 0, which means null.
    if (++e.generation == 0)
        e.generation = 1;
    free_.push_back(handle.slot);
    --live_;
}

} // namespace eng
