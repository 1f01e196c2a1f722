#pragma once
// The value the crash test's writer stores under slot n % SlotCount: its number and a payload made from
// it, from tens of bytes to more than a page, so that a value cut by a kill cannot pass for a whole one.
#include "engine/core/Fields.h"

#include <string>

namespace eng::test {

struct CrashSlot {
    static constexpr int SlotCount = 8;

    int N = 0;
    std::string Payload;

    static constexpr auto Fields() {
        return FieldList{Tunable("N", &CrashSlot::N), Tunable("Payload", &CrashSlot::Payload)};
    }

    static std::string Key(int n) { return "Slot" + std::to_string(n % SlotCount); }
    static CrashSlot For(int n) {
        CrashSlot slot{n, std::string(static_cast<std::size_t>(50 + (n * 7919) % 6000), 'a')};
        for (std::size_t i = 0; i < slot.Payload.size(); ++i)
            slot.Payload[i] = static_cast<char>('a' + (static_cast<std::size_t>(n) + i) % 26);
        return slot;
    }
};

} // namespace eng::test
