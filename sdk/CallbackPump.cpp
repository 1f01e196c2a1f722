/*
 * Queues answers with a due frame and runs those that have come due, in posting order.
 */
#include "sdk/CallbackPump.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <iterator>

namespace sdk {

void CallbackPump::Post(std::function<void()> answer, int frames) {
    eng::World& world = eng::World::Current();
    CallbackPump& pump = world.System<CallbackPump>();
    // At frame 10, frames of 0 or 1 both give 11.
    pump.entries_.push_back({world.GetClock().FrameCount() + std::max(frames, 1), std::move(answer)});
}

void CallbackPump::RunPhase(eng::FramePhase) {
    const std::int64_t now = world_.GetClock().FrameCount();
    std::vector<Entry> due;
    // Stable: answers of one frame keep the order they were posted in.
    auto split = std::stable_partition(entries_.begin(), entries_.end(),
                                       [now](const Entry& e) { return e.dueFrame > now; });
    std::move(split, entries_.end(), std::back_inserter(due));
    // Due answers leave entries_ before any runs, because an answer may call Post and grow that
    // vector.
    entries_.erase(split, entries_.end());
    for (Entry& e : due) {
        // Caught per answer, so one std::exception does not stop the rest.
        try {
            e.answer();
        } catch (const std::exception& ex) {
            eng::Log::Error("A service answer failed: {}", ex.what());
        }
    }
}

} // namespace sdk
