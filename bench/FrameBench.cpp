// The frame's fixed costs: dispatch to many components of which few have per-frame work, the manager
// singleton lookups, and routines.
#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "foundations/SceneSingletonDontDestory.h"

#include <benchmark/benchmark.h>

namespace {

class Idle final : public eng::Behaviour {};

class Busy final : public eng::Behaviour {
public:
    int ticks = 0;

protected:
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};

class BenchManager final : public SceneSingletonDontDestory<BenchManager> {};

class Runner final : public eng::Behaviour {
public:
    eng::Routine Loop() {
        for (;;)
            co_await eng::nextFrame;
    }
};

// Runs the measured frames and reports the heap allocations of an average frame.
void TickCountingAllocations(benchmark::State& state, eng::World& world) {
    const auto before = bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        world.Tick(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}

// 100 busy components among `idle` idle ones; the ratio of the two runs shows what idle ones cost.
void BM_FrameDispatch(benchmark::State& state) {
    eng::World world;
    world.MakeCurrent();
    const auto idle = static_cast<int>(state.range(0));
    for (int i = 0; i < idle; ++i)
        world.CreateObject("idle").AddComponent<Idle>();
    for (int i = 0; i < 100; ++i)
        world.CreateObject("busy").AddComponent<Busy>();
    world.Tick(1.0 / 60.0); // starts, and idle types leave the frame lists
    world.Tick(1.0 / 60.0);
    TickCountingAllocations(state, world);
}
BENCHMARK(BM_FrameDispatch)->Arg(0)->Arg(9900);

void BM_ManagerInstance(benchmark::State& state) {
    eng::World world;
    world.MakeCurrent();
    world.CreateObject("manager").AddComponent<BenchManager>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(BenchManager::IsValid());
        benchmark::DoNotOptimize(BenchManager::Instance());
    }
}
BENCHMARK(BM_ManagerInstance);

void BM_StartAndResume1000Routines(benchmark::State& state) {
    eng::World world;
    world.MakeCurrent();
    Runner& r = world.CreateObject("runner").AddComponent<Runner>();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            r.StartRoutine("Loop", r.Loop());
        world.Tick(1.0 / 60.0);
        state.PauseTiming();
        r.StopAllRoutines();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartAndResume1000Routines);

void BM_Resume1000Routines(benchmark::State& state) {
    eng::World world;
    world.MakeCurrent();
    Runner& r = world.CreateObject("runner").AddComponent<Runner>();
    for (int i = 0; i < 1000; ++i)
        r.StartRoutine("Loop", r.Loop());
    world.Tick(1.0 / 60.0);
    TickCountingAllocations(state, world);
}
BENCHMARK(BM_Resume1000Routines);

} // namespace

BENCHMARK_MAIN();
