// The pools as the streaming window and the egg pickup use them: a take and its give-back in steady state
// (the pool already filled), with the heap allocations per round; and a pickup effect taken while a
// number of earlier ones are still showing.
#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/map/FXUnit.h"
#include "game/map/ResourceManager.h"
#include "game/map/StepGround.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int GroundTemplates = 8;

// A manager with eight step-ground templates and the two effects, on a world of its own.
class Pools {
public:
    Pools() {
        eng::Log::SetEcho(false);
        world_.MakeCurrent();
        manager_ = &world_.CreateObject("Resources").AddComponent<ResourceManager>();
        for (int i = 0; i < GroundTemplates; ++i)
            manager_->GO_StepGround.emplace_back(Template<StepGround>(i));
        for (int i = 0; i < 2; ++i)
            manager_->GO_FXUnit.emplace_back(Template<FXUnit>(i));
    }
    ResourceManager& Manager() { return *manager_; }

private:
    template <class Unit>
    eng::GameObject& Template(int index) {
        eng::GameObject& t = world_.CreateTemplateObject("Template");
        t.AddComponent<Unit>().PrefabIndex = index;
        return t;
    }
    eng::World world_;
    ResourceManager* manager_ = nullptr;
};

// Argument 1 switches the unit on between take and give-back, as the window does; 0 times the pools alone.
void BM_TakeAndGiveBack(benchmark::State& state) {
    const bool switchOn = state.range(0) != 0;
    Pools pools;
    ResourceManager& manager = pools.Manager();
    for (int i = 0; i < GroundTemplates; ++i)
        manager.PushPool(*manager.GetPool(eObjType::StepGround, i));
    const std::uint64_t before = bench::AllocationCount();
    int round = 0;
    for (auto _ : state) {
        GameUnit* unit = manager.GetPool(eObjType::StepGround, round++ % GroundTemplates);
        if (switchOn)
            unit->GetGameObject().SetActive(true);
        manager.PushPool(*unit);
    }
    state.counters["allocs/round"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["copies"] = static_cast<double>(manager.GetTransform().ChildCount());
}
BENCHMARK(BM_TakeAndGiveBack)->Arg(0)->Arg(1);

void BM_PickupEffectWhileOthersShow(benchmark::State& state) {
    Pools pools;
    ResourceManager& manager = pools.Manager();
    for (std::int64_t i = 0; i < state.range(0); ++i)
        manager.GetFX_GetItem()->GetGameObject().SetActive(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.GetFX_GetItem());
    state.counters["copies"] = static_cast<double>(manager.GetTransform().ChildCount());
}
BENCHMARK(BM_PickupEffectWhileOthersShow)->Arg(0)->Arg(16)->Arg(256);

} // namespace

BENCHMARK_MAIN();
