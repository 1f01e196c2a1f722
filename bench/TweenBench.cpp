// Tweens advanced once per frame: 10,000 live tweens, and the heap allocations of a steady-state frame.
#include "bench/support/SteadyFrames.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int TweenCount = 10000;

// The tween count is read after the measured loop, so it shows how many tweens are still live at
// the end of the run.
void RunFrames(benchmark::State& state, eng::World& world) {
    bench::RunSteadyFrames(state, world, 10);
    state.counters["tweens"] = static_cast<double>(eng::Tweens::Of(world).LiveCount());
}

void BM_FloatTweensFrame(benchmark::State& state) {
    eng::World world;
    world.MakeCurrent();
    // Sized in full before any tween is made: the lambdas below keep raw pointers into this
    // vector, so growing it later would leave them dangling.
    std::vector<float> values(TweenCount);
    eng::Tweens& tweens = eng::Tweens::Of(world);
    for (int i = 0; i < TweenCount; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        // Durations run from 1 (i = 0) to 7 (i = 6) and then repeat, which spreads the Yoyo
        // turning points over different frames instead of putting all 10,000 on one.
        tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + static_cast<float>(i % 7))
            .WithEase(eng::Ease::InOutSine)
            .WithLoops(-1, eng::LoopMode::Yoyo)
            .WithId("float");
    }
    RunFrames(state, world);
}
BENCHMARK(BM_FloatTweensFrame)->Unit(benchmark::kMicrosecond);

void BM_TransformTweensFrame(benchmark::State& state) {
    eng::World world;
    world.MakeCurrent();
    eng::Tweens& tweens = eng::Tweens::Of(world);
    for (int i = 0; i < TweenCount; ++i) {
        eng::Transform& t = world.CreateObject("mover").GetTransform();
        // Both lambdas capture this handle by value, because t is a local reference that ends with
        // the loop pass while the tween goes on.
        const eng::Ref<eng::Transform> ref(t);
        // Even indices move and odd ones rotate, 5,000 of each, so a frame's time mixes the getter
        // and setter path with the RotateLocal path.
        if (i % 2 == 0)
            tweens
                .To([ref] { return ref->LocalPosition(); }, [ref](eng::Vector3 p) { ref->LocalPosition(p); },
                    {1, 2, 3}, 2.0f)
                .WithTarget(t)
                .WithLoops(-1, eng::LoopMode::Incremental);
        else
            tweens.RotateLocal(t, {0, 0, 90}, 1.0f, eng::RotationMode::Fast)
                .WithLoops(-1, eng::LoopMode::Yoyo);
    }
    RunFrames(state, world);
}
BENCHMARK(BM_TransformTweensFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
