// The data kit's table paths: sheet text to JSON against a plain JSON parse of the same output, reading
// records from JSON, and finding a record by id in a large table.
#include "datakit/Ombrix0/TableSampleJson.h"
#include "datakit/Ombrix0/TableSampleManager.h"
#include "datakit/OmbrixKit/JsonHelper.h"
#include "engine/core/ProcessStatics.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

namespace {

using OmbrixKit::JsonHelper;

// A typed sheet of about `bytes` bytes: ids, names (some quoted), prices, rates, flags and a few empty cells.
std::string MakeSheet(std::size_t bytes) {
    std::string sheet = "int\tstring\tint\tfloat\tstring\nSAMPLE_INDEX\tNICKNAME\tPRICE\tRATE\tFLAG\n";
    for (int i = 0; sheet.size() < bytes; ++i) {
        sheet += std::to_string(i);
        sheet += i % 7 == 0 ? "\tname \"q\" " : "\tclimber_";
        sheet += std::to_string(i % 997);
        sheet += '\t';
        if (i % 11 != 0)
            sheet += std::to_string((i * 37) % 10000);
        sheet += '\t';
        sheet += std::to_string(i % 100) + "." + std::to_string(i % 9) + "e-1";
        sheet += i % 2 ? "\tTRUE" : "\tfalse";
        sheet += "\r\n";
    }
    return sheet;
}

const std::string& Sheet5MB() {
    static const std::string sheet = MakeSheet(5u << 20);
    return sheet;
}

// Both passes in one run, so that the ratio compares like with like.
void BM_SheetToJsonVsJsonParse(benchmark::State& state) {
    const std::string& sheet = Sheet5MB();
    double sheetSeconds = 0;
    double parseSeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        std::string json = JsonHelper::ParseTabDelimited(sheet);
        const auto t1 = std::chrono::steady_clock::now();
        auto parsed = nlohmann::ordered_json::parse(json);
        const auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(parsed);
        sheetSeconds += std::chrono::duration<double>(t1 - t0).count();
        parseSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["sheet_ms"] = 1e3 * sheetSeconds / runs;
    state.counters["json_parse_ms"] = 1e3 * parseSeconds / runs;
    state.counters["sheet/json"] = sheetSeconds / parseSeconds;
    state.SetBytesProcessed(static_cast<std::int64_t>(sheet.size()) * state.iterations());
}
BENCHMARK(BM_SheetToJsonVsJsonParse)->Unit(benchmark::kMillisecond);

std::vector<Ombrix0::TableSampleJson> Rows(int count) {
    std::vector<Ombrix0::TableSampleJson> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        rows.push_back({i, "climber_" + std::to_string(i), (i * 37) % 10000});
    return rows;
}

void BM_FromJson100k(benchmark::State& state) {
    const std::string json = JsonHelper::ToJson(Rows(100000));
    for (auto _ : state) {
        auto records = JsonHelper::FromJson<Ombrix0::TableSampleJson>(json, JsonHelper::ParseType::JSON,
                                                                      JsonHelper::FieldNamingPolicy::NONE);
        benchmark::DoNotOptimize(records);
    }
    state.SetItemsProcessed(100000 * state.iterations());
}
BENCHMARK(BM_FromJson100k)->Unit(benchmark::kMillisecond);

void BM_FindObjectAmong100k(benchmark::State& state) {
    // A fresh process for the kit singleton: the previous run's world closed it.
    eng::ProcessStatics::ResetAll();
    eng::World world;
    world.MakeCurrent();
    Ombrix0::TableSampleManager& manager = *Ombrix0::TableSampleManager::Instance();
    manager.Initialization(Rows(100000));
    std::int32_t id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.FindObject(id));
        id = (id + 7919) % 100000;
    }
}
BENCHMARK(BM_FindObjectAmong100k);

} // namespace

BENCHMARK_MAIN();
