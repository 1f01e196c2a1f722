#include "app/cloudclimb/GameApp.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/RegisterUiTypes.h"
#include "datakit/RegisterDatakitTypes.h"
#include "foundations/RegisterFoundationsTypes.h"
#include "game/save/RegisterGameSaveTypes.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

void RegisterAllTypes(eng::TypeRegistry& registry) {
    eng::RegisterUiTypes(registry);
    RegisterFoundationsTypes(registry);
}

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

} // namespace

int GameApp::Run() {
    if (!options_.contentDir.empty())
        eng::Content::SetRoot(options_.contentDir);
    if (!options_.saveDir.empty())
        eng::SaveStore::SetDirectory(options_.saveDir);
    eng::Random::Default().Seed(
        options_.seed
            ? *options_.seed
            : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    RegisterAllTypes(eng::TypeRegistry::Default());
    if (!options_.headless && DisplayAvailable())
        std::fprintf(stderr, "cloudclimb: the window presenter is not built yet; running headless\n");
    return RunHeadless();
}

int GameApp::RunHeadless() {
    std::optional<eng::ScriptedInput> script;
    if (!options_.inputFile.empty()) {
        try {
            script = eng::ScriptedInput::Load(options_.inputFile);
        } catch (const eng::ScriptedInputError& e) {
            std::fprintf(stderr, "cloudclimb: %s\n", e.what());
            return 2;
        }
    }
    eng::World world;
    world.MakeCurrent();
    const std::string scene = options_.scene.empty() ? DefaultScene : options_.scene;
    try {
        eng::Content::Of(world).LoadScene(scene);
    } catch (const eng::ContentError& e) {
        for (const std::string& line : e.Lines())
            std::fprintf(stderr, "cloudclimb: %s\n", line.c_str());
        return 2;
    }

    const std::int64_t frames = options_.frames.value_or(600);
    const double delta = 1.0 / 60.0;
    std::int64_t nextReport = 1;
    for (std::int64_t f = 0; f < frames && !world.QuitRequested(); ++f) {
        if (script)
            script->Feed(world.GetClock().FrameCount() + 1, world.GetInput());
        world.Tick(delta);
        const double t = world.GetClock().Time();
        if (t + 1e-9 >= static_cast<double>(nextReport)) {
            std::printf("[%5.1f s] frame %lld, %zu objects, %zu routines, scene %s\n", t,
                        static_cast<long long>(world.GetClock().FrameCount()), world.ObjectCount(),
                        world.Routines().Count(), scene.c_str());
            std::fflush(stdout);
            nextReport = static_cast<std::int64_t>(t + 1e-9) + 1;
        }
    }
    world.Quit();
    std::printf("cloudclimb: ran %lld frames of scene %s\n",
                static_cast<long long>(world.GetClock().FrameCount()), scene.c_str());
    return 0;
}
