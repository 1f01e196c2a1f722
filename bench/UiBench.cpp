// A canvas of 200 elements (images, texts and buttons) laid out, routed with a pointer held down and
// turned into draw data every frame, and the heap allocations of a steady-state frame whose texts do
// not change.
#include "bench/support/SteadyFrames.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int Elements = 200;

void Build(eng::World& world) {
    eng::GameObject& root = world.CreateObject("Canvas");
    root.AddComponent<eng::RectTransform>();
    root.AddComponent<eng::Canvas>().Scaling = eng::CanvasScaling::FitReference;
    for (int i = 0; i < Elements; ++i) {
        eng::GameObject& go = world.CreateObject("E" + std::to_string(i));
        go.GetTransform().SetParent(&root.GetTransform(), false);
        auto& rect = go.AddComponent<eng::RectTransform>();
        rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0, 0};
        rect.SizeDelta = {120, 32};
        rect.AnchoredPosition({static_cast<float>((i % 10) * 126), static_cast<float>((i / 10) * 34)});
        switch (i % 3) {
        case 0:
            go.AddComponent<eng::Image>().Color(eng::Color(0.2f, 0.5f, 0.9f, 1));
            break;
        case 1: {
            auto& text = go.AddComponent<eng::Text>();
            text.Value("Label <b>" + std::to_string(i) + "</b> 구름");
            text.FontSize(18);
            break;
        }
        default:
            go.AddComponent<eng::Image>();
            go.AddComponent<eng::Button>();
            break;
        }
    }
}

void BM_UiFrame(benchmark::State& state) {
    eng::World world;
    world.MakeCurrent();
    Build(world);
    eng::UiSystem& ui = eng::UiSystem::Of(world);
    ui.Drawing(true);
    // A finger held on a button and moving, so that routing has work every frame.
    world.GetInput().PointerDown(1, {10, 10});
    bench::RunSteadyFrames(state, world, 10, [&](std::int64_t n) {
        world.GetInput().PointerMove(1, {10.0f + static_cast<float>(n % 90), 10});
    });
    state.counters["elements"] = static_cast<double>(ui.ElementCount());
    state.counters["vertices"] = static_cast<double>(ui.DrawData().vertices.size());
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

// The same canvas with every label written anew each frame (a timer text): layout of the glyphs again.
void BM_UiFrameChangingTexts(benchmark::State& state) {
    eng::World world;
    world.MakeCurrent();
    Build(world);
    eng::UiSystem::Of(world).Drawing(true);
    const std::vector<eng::Text*> texts = world.FindObjectsOfType<eng::Text>();
    std::string value;
    bench::RunSteadyFrames(state, world, 10, [&](std::int64_t n) {
        value = "Time " + std::to_string(n % 1000);
        for (eng::Text* t : texts)
            t->Value(value);
    });
}
BENCHMARK(BM_UiFrameChangingTexts)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
