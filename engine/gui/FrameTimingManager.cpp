/*
 * Copies the reported timing to the captured one on request and hands that copy to readers, with
 * static forms that act on the current world.
 */
#include "engine/gui/FrameTimingManager.h"

#include "engine/scene/World.h"

namespace eng {

FrameTimingManager& FrameTimingManager::Of(World& world) {
    return world.System<FrameTimingManager>();
}

void FrameTimingManager::Capture() {
    // With nothing reported, an earlier capture stays as it is.
    if (reported_)
        captured_ = reported_;
}

std::uint32_t FrameTimingManager::Latest(std::span<FrameTiming> out) const {
    if (!captured_ || out.empty())
        return 0;
    out[0] = *captured_;
    return 1;
}

void FrameTimingManager::CaptureFrameTimings() {
    Of(World::Current()).Capture();
}

std::uint32_t FrameTimingManager::GetLatestTimings(std::span<FrameTiming> out) {
    return Of(World::Current()).Latest(out);
}

} // namespace eng
