// The save store as the game uses it: one entry written (each write timed alone, for its median and 99th
// percentile), the two writes of an egg pickup with a course-sized egg layout, a cached entry's read and a
// per-access record read.
#include "bench/support/FrameTimes.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/SaveStore.h"
#include "game/save/GameDataManager.h"
#include "tests/engine/storage/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int LayoutEggs = 200;

void ReportPercentiles(benchmark::State& state, const std::vector<double>& micros) {
    state.counters["median_us"] = bench::Percentile(micros, 0.5);
    state.counters["p99_us"] = bench::Percentile(micros, 0.99);
    state.counters["max_us"] = bench::Percentile(micros, 1.0);
}

void BM_WriteOneEntry(benchmark::State& state) {
    eng::test::TempFolder folder;
    eng::SaveStore store = eng::SaveStore::Open(folder.Path() / "save.db");
    std::vector<double> micros;
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store.Write("BestHeight", ++value);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    ReportPercentiles(state, micros);
}
BENCHMARK(BM_WriteOneEntry)->Iterations(20000)->UseRealTime();

// A manager on a world of its own, its store in a fresh folder, its egg layout rolled.
class ManagerOnDisk {
public:
    ManagerOnDisk() {
        eng::Log::SetEcho(false);
        eng::SaveStore::SetDirectory(folder_.Path());
        world_.MakeCurrent();
        manager_ = &world_.CreateObject("GameData").AddComponent<GameDataManager>();
        manager_->InitEggCoinSetting();
        for (int id = 0; id < LayoutEggs; ++id)
            manager_->AddInGameEggCoin(id * 7, true, id % 20 == 0);
    }
    // Setting the folder closes the default store, before the folder goes.
    ~ManagerOnDisk() { eng::SaveStore::SetDirectory(folder_.Path()); }
    GameDataManager& Manager() { return *manager_; }

private:
    eng::test::TempFolder folder_;
    eng::World world_;
    GameDataManager* manager_ = nullptr; // lives as long as world_
};

// The egg pickup writes the run record and then the egg layout with the egg switched off.
void BM_EggPickupWrites(benchmark::State& state) {
    ManagerOnDisk disk;
    GameDataManager& m = disk.Manager();
    std::vector<double> micros;
    int n = 0;
    for (auto _ : state) {
        const int id = (n % LayoutEggs) * 7;
        ++n;
        const auto start = std::chrono::steady_clock::now();
        GameDataManager::SaveGameData record = m.SaveData();
        record.CurrCollectEggCount = n;
        m.SaveData(record);
        m.SetInGameEggCoin(id, (n / LayoutEggs) % 2 == 1, false);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    ReportPercentiles(state, micros);
}
BENCHMARK(BM_EggPickupWrites)->Iterations(5000)->UseRealTime();

void BM_CachedRead(benchmark::State& state) {
    ManagerOnDisk disk;
    GameDataManager& m = disk.Manager();
    m.BestHeight(321);
    for (auto _ : state)
        benchmark::DoNotOptimize(m.BestHeight());
}
BENCHMARK(BM_CachedRead);

void BM_PerAccessRecordRead(benchmark::State& state) {
    ManagerOnDisk disk;
    GameDataManager& m = disk.Manager();
    m.InitSaveData();
    for (auto _ : state)
        benchmark::DoNotOptimize(m.SaveData());
}
BENCHMARK(BM_PerAccessRecordRead);

} // namespace

BENCHMARK_MAIN();
