#pragma once
// The engine's frame-timing capture. The window presenter reports every frame it presented; a capture
// takes the latest report, and the latest captured record is what readers get. A run without a window
// reports nothing, so readers get no record.
#include "engine/gui/FrameTiming.h"
#include "engine/scene/WorldSystem.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace eng {

class World;

class FrameTimingCapture final : public WorldSystem {
public:
    static constexpr std::array<FramePhase, 0> Phases{};
    explicit FrameTimingCapture(World&) {}
    void RunPhase(FramePhase) override {}

    static FrameTimingCapture& Of(World& world);

    // The presenter, once per presented frame.
    void Report(const FrameTiming& timing) { reported_ = timing; }

    void Capture();
    // Copies up to out.size() records, the newest first; returns how many (0 or 1: the engine keeps
    // the latest only).
    std::uint32_t Latest(std::span<FrameTiming> out) const;

    // The same on the current world.
    static void CaptureCurrent();
    static std::uint32_t LatestCurrent(std::span<FrameTiming> out);

private:
    std::optional<FrameTiming> reported_;
    std::optional<FrameTiming> captured_;
};

} // namespace eng
