#pragma once
// The stand-in SDKs answer the game as a phone SDK does: on the main thread, at a later frame, never
// inside the call that asked. An answer posted now runs at the start of a later frame (before the
// game's updates); one posted while answers run waits for the next frame.
#include "engine/scene/World.h"
#include "engine/scene/WorldSystem.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace sdk {

class CallbackPump final : public eng::WorldSystem {
public:
    static constexpr std::array<eng::FramePhase, 1> Phases{eng::FramePhase::Input};
    explicit CallbackPump(eng::World& world) : world_(world) {}
    void RunPhase(eng::FramePhase phase) override;
    void OnWorldClearing() override { entries_.clear(); }

    // Runs `answer` at the start of the frame `frames` frames from now (at least the next one), on the
    // current world.
    static void Post(std::function<void()> answer, int frames = 1);
    std::size_t Pending() const { return entries_.size(); }

private:
    struct Entry {
        std::int64_t dueFrame;
        std::function<void()> answer;
    };
    eng::World& world_;
    std::vector<Entry> entries_;
};

} // namespace sdk
