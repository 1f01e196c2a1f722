// The map streaming window: one update of the window while the player climbs and falls through the
// middle of courses of 1,000 to 100,000 records (only the window's edges should cost, whatever the
// course's length), and the frame cost of a world holding a full window of units (step grounds and eggs,
// their routine running).
#include "bench/support/AllocationCounter.h"
#include "bench/support/SteadyFrames.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "engine/storage/SaveStore.h"
#include "game/flow/GameManager.h"
#include "game/map/EggCoin.h"
#include "game/map/GameMapManager.h"
#include "game/map/ResourceManager.h"
#include "game/map/SaveMapData.h"
#include "game/map/StepGround.h"
#include "game/save/GameDataManager.h"
#include "tests/engine/storage/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr float RecordSpacing = 2.0f; // world units between neighbouring records
constexpr int GroundTemplates = 4;

// The managers of a run in play, pools with step-ground templates (a box each) and an egg template (a
// trigger sphere, every fifth record), and a map manager given the records directly; the player is a bare
// object moved by the benchmark.
class Course {
public:
    explicit Course(std::int64_t records) {
        eng::Log::SetEcho(false);
        eng::SaveStore::SetDirectory(folder_.Path());
        world_.MakeCurrent();
        world_.CreateObject("GameData").AddComponent<GameDataManager>();
        world_.CreateObject("Game").AddComponent<GameManager>().SetGameState(eGameState::Playing);
        ResourceManager& pools = world_.CreateObject("Resources").AddComponent<ResourceManager>();
        for (int i = 0; i < GroundTemplates; ++i) {
            eng::GameObject& t = world_.CreateTemplateObject("Ground");
            t.AddComponent<StepGround>().PrefabIndex = i;
            if (i == GroundTemplates - 1) {
                t.Tag("EggCoin");
                t.AddComponent<EggCoin>().Unit = t.GetComponent<StepGround>();
                t.AddComponent<eng::SphereCollider>().IsTrigger(true);
            } else {
                t.AddComponent<eng::BoxCollider>();
            }
            pools.GO_StepGround.emplace_back(t);
        }
        SaveMapData& data = world_.CreateObject("Data").AddComponent<SaveMapData>();
        // Every egg of the course shown: the layout written once here rather than saved egg by egg.
        GameDataManager::EggCoinDict& layout = GameDataManager::Instance()->CachedInGameEggCoinDict;
        for (std::int64_t i = 0; i < records; ++i) {
            StepGroundData r;
            r.UniqueID = static_cast<int>(i);
            const bool egg = i % 5 == 4;
            if (egg)
                layout[r.UniqueID] = {true, false};
            r.PrefabIndex = egg ? GroundTemplates - 1 : static_cast<int>(i % (GroundTemplates - 1));
            r.Position = {static_cast<float>(i % 7), static_cast<float>(i) * RecordSpacing, 0.0f};
            data.StepGroundDataList.push_back(r);
        }
        map_ = &world_.CreateObject("Map").AddComponent<GameMapManager>();
        map_->TakeMapData(data, pools.GO_StepGround.size());
        player_ = &world_.CreateObject("Player").GetTransform();
        map_->SetPlayerTransform(*player_);
    }
    eng::World& World() { return world_; }
    GameMapManager& Map() { return *map_; }
    void PlayerAt(float y) { player_->Position({0.0f, y, 0.0f}); }

private:
    eng::test::TempFolder folder_;
    eng::World world_;
    GameMapManager* map_ = nullptr;
    eng::Transform* player_ = nullptr;
};

// The player goes up and down between heights 200 and 1,200, moving `step` units per update (a climb
// of 6 units per half second is a brisk one); the course's length is the argument.
void BM_StreamingUpdate(benchmark::State& state) {
    Course course(state.range(0));
    const float step = 6.0f;
    float y = 200.0f, dir = 1.0f;
    course.PlayerAt(y);
    course.Map().UpdateStepGround();
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        y += dir * step;
        if (y > 1200.0f || y < 200.0f)
            dir = -dir;
        course.PlayerAt(y);
        course.Map().UpdateStepGround();
    }
    state.counters["allocs/update"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["window"] = static_cast<double>(course.Map().CurrUsingGround.size());
}
BENCHMARK(BM_StreamingUpdate)->Arg(1000)->Arg(10000)->Arg(100000);

// A jump of the whole window: a new run starting at the bottom after a climb to the top of the course.
void BM_StreamingJumpAcrossTheCourse(benchmark::State& state) {
    Course course(state.range(0));
    const float top = static_cast<float>(state.range(0) - 1) * RecordSpacing;
    bool high = false;
    for (auto _ : state) {
        high = !high;
        course.PlayerAt(high ? top : 0.0f);
        course.Map().UpdateStepGround();
    }
}
BENCHMARK(BM_StreamingJumpAcrossTheCourse)->Arg(1000)->Arg(10000);

// Frames of a world with a full window (61 units, every fifth an egg, each with its collider) and the
// streaming routine, the player standing still.
void BM_FrameWithFullWindow(benchmark::State& state) {
    Course course(100000);
    course.PlayerAt(1000.0f);
    bench::RunSteadyFrames(state, course.World(), 60);
    state.counters["window"] = static_cast<double>(course.Map().CurrUsingGround.size());
}
BENCHMARK(BM_FrameWithFullWindow);

} // namespace

BENCHMARK_MAIN();
