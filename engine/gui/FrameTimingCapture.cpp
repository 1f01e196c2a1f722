/*
 * Keeps two records per world, the last reported and the last captured, so readers see a stable
 * value until the next Capture.
 */
#include "engine/gui/FrameTimingCapture.h"

#include "engine/scene/World.h"

namespace eng {

FrameTimingCapture& FrameTimingCapture::Of(World& world) {
    return world.System<FrameTimingCapture>();
}

void FrameTimingCapture::Capture() {
    if (reported_)
        captured_ = reported_;
}

std::uint32_t FrameTimingCapture::Latest(std::span<FrameTiming> out) const {
    if (!captured_ || out.empty())
        return 0;
    // Only the first element is written; the rest of the span stays untouched.
    out[0] = *captured_;
    return 1;
}

void FrameTimingCapture::CaptureCurrent() {
    Of(World::Current()).Capture();
}

std::uint32_t FrameTimingCapture::LatestCurrent(std::span<FrameTiming> out) {
    return Of(World::Current()).Latest(out);
}

} // namespace eng
