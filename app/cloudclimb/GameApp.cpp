/*
 * Carries one run from options to exit status. Run sets the content root, save folder, random seed
 * and types, loads the scene into a world, chooses a window, offscreen drawing or no drawing, and
 * hands over to RunFrames. That loop feeds input, asks the hook, advances one frame and then
 * writes screenshots or progress lines. The content check and the map save return before any
 * presenter is made. The process-wide settings come before the world is built, so the scene load
 * already sees them.
 */
#include "app/cloudclimb/GameApp.h"

#include "app/cloudclimb/GameSetup.h"

#include "engine/audio/Audio.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Presenter.h"
#include "engine/render/PresenterError.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/UiDrawPass.h"
#include "game/characters/CharacterTemplateCheck.h"
#include "tools/coursegen/CourseWorld.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>

namespace {

// A variable that is set but empty counts as no display.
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
    // Seeded before the scene loads, so random numbers drawn from this generator while loading
    // repeat under --seed too. Without that option the steady clock's count is the seed.
    eng::Random::Default().Seed(
        options_.seed
            ? *options_.seed
            : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    GameSetup::RegisterAllTypes(eng::TypeRegistry::Default());
    if (options_.checkContent)
        return CheckContent();

    std::optional<eng::ScriptedInput> script;
    if (!options_.inputFile.empty()) {
        try {
            script = eng::ScriptedInput::Load(options_.inputFile);
        } catch (const eng::ScriptedInputError& e) {
            std::fprintf(stderr, "cloudclimb: %s\n", e.what());
            return 2;
        }
    }
    const bool screenshots = options_.screenshotEvery.has_value();
    if (screenshots) {
        std::error_code failed;
        std::filesystem::create_directories(options_.screenshotDir, failed);
        if (failed) {
            std::fprintf(stderr, "cloudclimb: cannot make the screenshot folder %s: %s\n",
                         options_.screenshotDir.c_str(), failed.message().c_str());
            return 2;
        }
    }
    eng::World world;
    world.MakeCurrent();
    GameSetup::UseServicesOnScreen();
    scene_ = options_.scene.empty() ? DefaultScene : options_.scene;
    try {
        eng::Content::Of(world).LoadScene(scene_);
    } catch (const eng::ContentError& e) {
        for (const std::string& line : e.Lines())
            std::fprintf(stderr, "cloudclimb: %s\n", line.c_str());
        return 2;
    }
    // Comes before AddAppObjects, so the saved world holds the loaded scene without the app's own
    // objects.
    if (options_.saveMap) {
        std::string error;
        if (!coursegen::WriteSaveMap(world, eng::Content::Root(), error)) {
            std::fprintf(stderr, "cloudclimb: %s\n", error.c_str());
            return 1;
        }
        std::printf("cloudclimb: saved the map of scene %s as %s\n", scene_.c_str(), coursegen::MapDataPath);
        return 0;
    }
    GameSetup::AddAppObjects(world);

    bool window = !options_.headless && DisplayAvailable();
    std::optional<eng::Presenter> presenter;
    // The presenter is built in place; if its constructor throws, the optional stays empty, and
    // that lets the offscreen attempt below run after a failed window.
    const auto open = [&](bool offscreen) {
        eng::Presenter::Settings settings;
        settings.offscreen = offscreen;
        settings.width = options_.windowWidth;
        settings.height = options_.windowHeight;
        presenter.emplace(world, settings);
        eng::AttachUi(*presenter, world);
        std::printf("cloudclimb: %s with %s\n", offscreen ? "drawing offscreen" : "window",
                    presenter->Description().c_str());
    };
    if (window) {
        try {
            open(false);
        } catch (const eng::PresenterError& e) {
            std::fprintf(stderr, "cloudclimb: cannot open a window (%s); running headless\n", e.what());
            window = false;
        }
    }
    if (window)
        eng::Audio::Of(world).OpenDevice(); // headless runs and screenshots stay silent
    if (!presenter && screenshots) {
        try {
            open(true);
        } catch (const eng::PresenterError& e) {
            std::fprintf(stderr, "cloudclimb: cannot draw the screenshots: %s\n", e.what());
            return 1;
        }
    }
    return RunFrames(world, script, presenter ? &*presenter : nullptr, window);
}

// The lines of a ContentError take the same road as the returned problems, so both are printed,
// counted and end in status 2.
int GameApp::CheckContent() {
    eng::World world;
    world.MakeCurrent();
    std::vector<std::string> problems;
    try {
        problems = eng::Content::Of(world).CheckAll(CharacterTemplateCheck::Check);
    } catch (const eng::ContentError& e) {
        problems = e.Lines();
    }
    for (const std::string& line : problems)
        std::fprintf(stderr, "cloudclimb: %s\n", line.c_str());
    std::printf("cloudclimb: content in %s: %zu problem%s\n", eng::Content::Root().string().c_str(),
                problems.size(), problems.size() == 1 ? "" : "s");
    return problems.empty() ? 0 : 2;
}

int GameApp::RunFrames(eng::World& world, std::optional<eng::ScriptedInput>& script,
                       eng::Presenter* presenter, bool window) {
    // A window without --frames is in effect unlimited; without a window, 600 frames of 1/60
    // second make ten seconds.
    const std::int64_t frames =
        options_.frames.value_or(window ? std::numeric_limits<std::int64_t>::max() : 600);
    const double delta = 1.0 / 60.0;
    std::int64_t nextReport = 1;
    int status = 0;
    for (std::int64_t f = 0; f < frames && !world.QuitRequested(); ++f) {
        // The count plus one is the number of the frame about to run: after 59 frames the events
        // of frame 60 are queued, ahead of the tick that is to see them.
        if (script)
            script->Feed(world.GetClock().FrameCount() + 1, world.GetInput());
        if (beforeFrame_ && !beforeFrame_(world))
            break;
        if (window) {
            // A timeline holds frames of the fixed step: played in real time it would drift from its run.
            if (!(script ? presenter->PacedFrame(delta) : presenter->Frame()))
                break;
        } else if (presenter) {
            presenter->Frame(delta);
        } else {
            world.Tick(delta);
        }
        const std::int64_t frame = world.GetClock().FrameCount();
        // Checked after the frame, so the number is that of the picture just drawn: with N at 60,
        // frames 60, 120 and so on. The chain stops early, so SaveScreenshot runs only on those
        // frames. Parse refuses an N below 1, which keeps the remainder from dividing by zero.
        if (presenter && options_.screenshotEvery && frame % *options_.screenshotEvery == 0 &&
            !SaveScreenshot(*presenter, frame)) {
            status = 1;
            break;
        }
        if (window || options_.reportEvery <= 0)
            continue;
        const double t = world.GetClock().Time();
        // Sixty steps of 1/60 may add up to a hair under 1.0; the small margin lets frame 60
        // report all the same. The next report is counted from the time reached, so with
        // reportEvery at 1 the one after that is due at 2 seconds.
        if (t + 1e-9 >= static_cast<double>(nextReport)) {
            std::printf("[%5.1f s] frame %lld, %zu objects, %zu routines, scene %s\n", t,
                        static_cast<long long>(frame), world.ObjectCount(), world.Routines().Count(),
                        scene_.c_str());
            std::fflush(stdout);
            nextReport = static_cast<std::int64_t>(t + 1e-9) + options_.reportEvery;
        }
    }
    world.Quit();
    std::printf("cloudclimb: ran %lld frames of scene %s\n",
                static_cast<long long>(world.GetClock().FrameCount()), scene_.c_str());
    return status;
}

bool GameApp::SaveScreenshot(const eng::Presenter& presenter, std::int64_t frame) const {
    char name[32];
    // Six digits are a minimum: frame 60 becomes frame-000060.png and longer numbers keep all
    // their digits. The largest 64-bit value has 19, which with the ten fixed characters and the
    // terminator takes 30 of the 32 bytes.
    std::snprintf(name, sizeof name, "frame-%06lld.png", static_cast<long long>(frame));
    const std::filesystem::path file = std::filesystem::path(options_.screenshotDir) / name;
    if (presenter.Capture().SavePng(file))
        return true;
    std::fprintf(stderr, "cloudclimb: cannot write the screenshot %s\n", file.string().c_str());
    return false;
}
