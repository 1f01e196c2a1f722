#pragma once
// Runs a frame benchmark: `warmFrames` frames first, then one frame per iteration, and reports the heap
// allocations of a steady-state frame as the counter "allocs/frame". `beforeFrame` gets the iteration's
// number (a benchmark that changes something now and then).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>

namespace eng {
class World;
}

namespace bench {

void RunSteadyFrames(benchmark::State& state, eng::World& world, int warmFrames,
                     const std::function<void(std::int64_t)>& beforeFrame = {});

constexpr double FrameDelta = 1.0 / 60.0;

} // namespace bench
