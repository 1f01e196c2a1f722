/*
 * Ticks the world unmeasured to warm it up, then once per benchmark iteration, and averages the
 * allocations over those iterations.
 */
#include "bench/support/SteadyFrames.h"

#include "bench/support/AllocationCounter.h"
#include "engine/scene/World.h"

namespace bench {

void RunSteadyFrames(benchmark::State& state, eng::World& world, int warmFrames,
                     const std::function<void(std::int64_t)>& beforeFrame) {
    for (int i = 0; i < warmFrames; ++i)
        world.Tick(FrameDelta);
    // Read after the warm frames to leave their allocations out; those made by beforeFrame are
    // counted.
    const auto before = AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (beforeFrame)
            beforeFrame(frames);
        world.Tick(FrameDelta);
        ++frames;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(AllocationCount() - before) / static_cast<double>(frames));
}

} // namespace bench
