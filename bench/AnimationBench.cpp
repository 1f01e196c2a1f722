// The animation, effects, camera and sound layers per frame: 100 animated characters, 50 particle
// systems, a camera brain over 10 virtual cameras, and the mixing of one second of sound with 16 voices.
// Frame benchmarks report the heap allocations of a steady-state frame.
#include "bench/support/SteadyFrames.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/audio/AudioVoice.h"
#include "engine/camera/RegisterCameraTypes.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/Content.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/RegisterFxTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <fmt/format.h>
#include <string>
#include <vector>

namespace {

// Takes the demo character's animation events.
class EventSink final : public eng::Behaviour {
public:
    // Does nothing; all four event names below lead here, so the clips' events find a receiver at
    // almost no cost to the measurement.
    void Sound() {}
    static constexpr auto Methods() {
        return eng::MethodList{eng::Method("PlaySound_FootStep", &EventSink::Sound),
                               eng::Method("PlaySound_Wing", &EventSink::Sound),
                               eng::Method("PlaySound_Landing", &EventSink::Sound),
                               eng::Method("PlayEffect_Landing", &EventSink::Sound)};
    }
};

// Must run before Load, which names these types in its JSON. The registry is shared by the
// process, so each benchmark that calls this registers the same types again.
void RegisterTypes() {
    auto& r = eng::TypeRegistry::Default();
    eng::RegisterRenderTypes(r);
    eng::RegisterAnimTypes(r);
    eng::RegisterFxTypes(r);
    eng::RegisterCameraTypes(r);
    r.Register<EventSink>();
}

// A scene of the benchmark's objects, from their JSON entries.
void Load(eng::World& world, const std::string& objects) {
    // The objects text is the inside of a JSON array: entries separated by commas, without a
    // leading or trailing one.
    eng::Content::Of(world).LoadSceneFromText(R"({"objects": [)" + objects + "]}", "bench.json", "Bench");
}

// The demo's shape character (torso, head, wings, legs) with its controller, as one template object.
std::string Character(int i) {
    // Doubled braces are fmt's escape for a literal brace. The characters stand in rows of ten:
    // number 37 gets x = 7 and z = 3.
    return fmt::format(
        R"({{"name": "C{}", "position": [{}, 0, {}], "components": [{{"type": "Animator", "Controller": "$Anim/Shape/Climber"}},
            {{"type": "EventSink"}}], "children": [{{"name": "Torso", "children": [{{"name": "Head"}}, {{"name": "WingL"}},
            {{"name": "WingR"}}]}}, {{"name": "LegL"}}, {{"name": "LegR"}}]}})",
        i, i % 10, i / 10);
}

void BM_AnimatedCharacters(benchmark::State& state) {
    RegisterTypes();
    eng::World world;
    world.MakeCurrent();
    std::string objects;
    for (int i = 0; i < 100; ++i)
        objects += (i ? "," : "") + Character(i);
    Load(world, objects);
    int i = 0;
    // The counter starts at 0, so the first animator gets velocity 0, the second 1, and so on in
    // turn.
    for (eng::Animator* a : world.FindObjectsOfType<eng::Animator>())
        a->SetFloat("Velocity", (i++ % 2) ? 1.0f : 0.0f); // half walk, half idle
    bench::RunSteadyFrames(state, world, 120);
    state.counters["animators"] = static_cast<double>(world.FindObjectsOfType<eng::Animator>().size());
}
BENCHMARK(BM_AnimatedCharacters)->Unit(benchmark::kMicrosecond);

// Emitting 40 particles a second that live 1.5 s, each system levels off near 60 live ones, about
// 3000 over all 50. Seeds 1 to 50 give every system its own repeatable random sequence, and Shape
// alternates between 0 and 1.
void BM_ParticleSystems(benchmark::State& state) {
    RegisterTypes();
    eng::World world;
    world.MakeCurrent();
    std::string objects;
    for (int i = 0; i < 50; ++i)
        objects +=
            fmt::format(R"({}{{"name": "P{}", "components": [{{"type": "ParticleSystem", "EmissionRate": 40,
            "StartLifetime": 1.5, "GravityModifier": 0.2, "Seed": {}, "Shape": {}}}]}})",
                        i ? "," : "", i, i + 1, i % 2);
    Load(world, objects);
    bench::RunSteadyFrames(state, world, 120);
    // Counted after the run, so the counter shows the load of the final frame, not an average.
    std::size_t particles = 0;
    for (const eng::ParticleSystem* p : world.FindObjectsOfType<eng::ParticleSystem>())
        particles += p->Particles().size();
    state.counters["particles"] = static_cast<double>(particles);
}
BENCHMARK(BM_ParticleSystems)->Unit(benchmark::kMicrosecond);

// Ten virtual cameras with follow bodies and noise; the live one changes every second, so blends run.
void BM_CameraBrainTenCameras(benchmark::State& state) {
    RegisterTypes();
    eng::World world;
    world.MakeCurrent();
    std::string objects = R"({"name": "Main", "tag": "MainCamera", "components": [{"type": "Camera"},
        {"type": "CameraBrain", "DefaultBlend": 0.5}]}, {"name": "Target", "position": [0, 1, 0]})";
    // Each entry can begin with a comma because Main and Target already stand before it. The
    // priorities run from 10 to 19, so no two cameras tie at the start.
    for (int i = 0; i < 10; ++i)
        objects += fmt::format(R"(, {{"name": "V{}", "components": [{{"type": "VirtualCamera", "Priority": {},
            "Follow": "@Target#Transform"}}, {{"type": "ThirdPersonFollow"}}, {{"type": "CameraNoise"}}]}})",
                               i, 10 + i);
    Load(world, objects);
    std::vector<eng::VirtualCamera*> cams = world.FindObjectsOfType<eng::VirtualCamera>();
    bench::RunSteadyFrames(state, world, 10, [&](std::int64_t frame) {
        // Frame 120 picks index 2. Taken in the order of their entries, each raised camera
        // overtakes the rest: the first goes from 10 to 30, past 19, the last from 19 to 39, and
        // in the second round the first reaches 50.
        if (frame % 60 == 0)
            cams[static_cast<std::size_t>(frame / 60 % 10)]->Priority += 20;
    });
}
BENCHMARK(BM_CameraBrainTenCameras)->Unit(benchmark::kMicrosecond);

// One second of 44.1 kHz stereo from 16 looping voices of 22.05 kHz mono sound.
void BM_MixOneSecondSixteenVoices(benchmark::State& state) {
    eng::SoundData sound;
    sound.frequency = 22050;
    // Two seconds of mono sound; the sine below has a pitch near 175 Hz.
    sound.samples.resize(22050 * 2);
    for (std::size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = 0.3f * std::sin(static_cast<float>(i) * 0.05f);
    // All voices read this one immutable buffer, so the sixteen share their sample memory.
    auto shared = std::make_shared<const eng::SoundData>(std::move(sound));
    auto gain = std::make_shared<std::atomic<float>>(0.8f);
    std::vector<eng::AudioVoice> voices(16);
    for (std::size_t v = 0; v < voices.size(); ++v) {
        voices[v].sound = shared;
        voices[v].mixerGain = gain;
        // Looping keeps every voice sounding past the end of the two-second sound, however many
        // iterations run.
        voices[v].loop = true;
        voices[v].playing = true;
        // Start points 997 samples apart, from 0 to 14955, make the voices read different parts of
        // the buffer.
        voices[v].position = static_cast<double>(v * 997);
    }
    constexpr int Block = 1024; // the device's buffer
    // Two floats per frame, one for each stereo channel.
    std::vector<float> out(2 * Block);
    for (auto _ : state) {
        // Only whole blocks are mixed: 44 of them, or 45056 frames, slightly more than the second
        // named.
        for (int done = 0; done < 44100; done += Block) {
            // Each block starts from silence, so nothing of the previous block is left in the
            // output.
            std::fill(out.begin(), out.end(), 0.0f);
            eng::MixVoices(voices, out, 44100);
            // Makes the compiler treat the buffer as used, so it cannot drop the mixing as dead
            // work.
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.counters["voices"] = 16;
}
BENCHMARK(BM_MixOneSecondSixteenVoices)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
