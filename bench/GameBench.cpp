// The whole game as a player meets it: the app run in process (its own set-up, scene and frame loop)
// with the scripted player climbing the course through the screens' controls. Each frame of the climb is
// timed on its own (median and 99th percentile against the 16.7 ms of a 60 fps frame), headless and
// drawn offscreen by the window presenter, with the heap allocations of its steady-state frames; and the
// cold start to the title screen, in process and as a start of the built program.
#include "app/cloudclimb/AppOptions.h"
#include "app/cloudclimb/GameApp.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/FrameTimes.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessStatics.h"
#include "engine/gui/FrameTimingCapture.h"
#include "engine/render/GlApi.h"
#include "engine/scene/World.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Image.h"
#include "game/flow/GameManager.h"
#include "game/player/ThirdPersonController.h"
#include "game/ui/UIManager.h"
#include "tools/bot/Climber.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Steady = std::chrono::steady_clock;

double Milliseconds(Steady::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A save folder for one start of the game, removed afterwards: empty (a first start, with the intro) or
// one that says the intro was seen (a later start). Process state is made fresh around it, as a new
// process of the game would find it.
class SaveFolder {
public:
    explicit SaveFolder(bool introSeen) {
        static std::atomic<int> made{0};
        path_ = std::filesystem::temp_directory_path() /
                ("cloudclimb-bench-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        eng::ProcessStatics::ResetAll();
        if (introSeen) {
            eng::SaveStore::SetDirectory(path_);
            eng::SaveStore::Default().Write("IsFirstGameStart", false);
            eng::ProcessStatics::ResetAll();
        }
        eng::SaveStore::SetDirectory({});
        eng::Log::SetEcho(false);
        eng::Log::ClearEntries();
    }
    ~SaveFolder() {
        eng::ProcessStatics::ResetAll(); // closes the store before its folder goes
        eng::SaveStore::SetDirectory({});
        std::filesystem::remove_all(path_);
        eng::Log::SetEcho(true);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The app's options for a run in this process: headless, without progress lines.
AppOptions RunOptions(const SaveFolder& folder) {
    AppOptions options;
    options.headless = true;
    options.seed = 7;
    options.saveDir = folder.Path().string();
    options.frames = 60LL * 60 * 60 * 3;
    options.reportEvery = 0;
    return options;
}

std::size_t ErrorLines() {
    std::size_t errors = 0;
    for (const eng::LogEntry& e : eng::Log::Entries())
        if (e.level == eng::LogLevel::Error) {
            std::fprintf(stderr, "error line of the run: %s\n", e.text.c_str());
            ++errors;
        }
    return errors;
}

// A frame counts as one of the climb when it begins with a run in play and the player alive in it.
bool Climbing() {
    const GameManager* game = GameManager::Instance();
    if (!game || game->State != eGameState::Playing)
        return false;
    const ThirdPersonController* player = game->PlayerController.Get();
    return player && player->State == ePlayerState::Alive;
}

// The title screen is up: the title state, its panel shown and the screen fade gone.
bool TitleShown() {
    const GameManager* game = GameManager::Instance();
    const UIManager* ui = UIManager::Instance();
    if (!game || !ui || game->State != eGameState::Title)
        return false;
    const eng::GameObject* panel = ui->Panel_Title.Get();
    const eng::Image* cover = ui->FadeInOutImage.Get();
    return panel && panel->ActiveInHierarchy() &&
           (!cover || !cover->GetGameObject().ActiveInHierarchy() || cover->Color().a <= 0.0f);
}

// Climbing frames before the steady state: the pools fill and the texts lay out their first glyphs.
constexpr std::int64_t WarmClimbFrames = 600;

struct ClimbFigures {
    bench::FrameTimes frames;  // the climbing frames
    bench::FrameTimes drawing; // of those, the drawing and the swap (drawn runs)
    std::uint64_t steadyAllocations = 0;
    std::int64_t steadyFrames = 0;
    std::int64_t allocatingFrames = 0;
    std::int64_t allFrames = 0;
    std::optional<bot::ClimbStats> stats;
    std::string problem;
    std::string renderer;
    std::size_t errors = 0;
    int meters = 0;

    void Report(benchmark::State& state) const {
        state.SetIterationTime(frames.Total());
        frames.Report(state);
        if (drawing.Count())
            drawing.Report(state, "draw_");
        const auto per = [this](double n) {
            return steadyFrames ? n / static_cast<double>(steadyFrames) : 0.0;
        };
        state.counters["allocs/frame"] = per(static_cast<double>(steadyAllocations));
        state.counters["allocating_frames_%"] = 100.0 * per(static_cast<double>(allocatingFrames));
        state.counters["all_frames"] = static_cast<double>(allFrames);
        state.counters["meters"] = meters;
        state.counters["errors"] = static_cast<double>(errors);
        state.counters["cores"] = static_cast<double>(::sysconf(_SC_NPROCESSORS_ONLN));
        if (stats) {
            state.counters["climb_game_s"] = stats->climbSeconds;
            state.counters["jumps"] = stats->jumps;
            state.counters["deaths"] = stats->deaths;
            state.counters["finished"] = stats->reachedFinish ? 1 : 0;
        }
        std::string label = renderer;
        if (!problem.empty())
            label += (label.empty() ? "" : "; ") + ("the player gave up: " + problem);
        state.SetLabel(label);
    }
};

// Runs the app over a first start with the scripted player until it has climbed `climbFrames` frames
// (0: the whole run, to its end). The time of a frame is the app's loop from one frame's hook to the
// next: the world's tick, and with `drawn` the presenter's drawing of it into an offscreen frame (the
// app's screenshot path, with no picture taken). CLOUDCLIMB_BENCH_WATCH set makes every allocation of a
// steady-state frame call bench::AllocationWatched, for a debugger to break on.
ClimbFigures PlayClimb(std::int64_t climbFrames, bool drawn) {
    SaveFolder folder(false);
    AppOptions options = RunOptions(folder);
    if (drawn) {
        options.screenshotEvery = std::numeric_limits<std::int64_t>::max();
        options.screenshotDir = (folder.Path() / "screens").string();
    }
    const bool watch = std::getenv("CLOUDCLIMB_BENCH_WATCH") != nullptr;
    ClimbFigures figures;
    std::optional<bot::Climber> climber;
    std::int64_t climbing = 0;
    bool climb = false;
    bool steady = false;
    Steady::time_point started;
    std::uint64_t allocations = 0;
    GameApp app(options);
    app.BeforeEachFrame([&](eng::World& world) {
        const auto now = Steady::now();
        const std::uint64_t allocated = bench::AllocationCount() - allocations;
        bench::WatchAllocations(false);
        if (climb) {
            figures.frames.Add(now - started);
            if (steady) {
                ++figures.steadyFrames;
                figures.steadyAllocations += allocated;
                figures.allocatingFrames += allocated ? 1 : 0;
            }
            if (drawn) {
                eng::FrameTimingCapture& timings = eng::FrameTimingCapture::Of(world);
                timings.Capture();
                eng::FrameTiming t;
                if (timings.Latest(std::span(&t, 1)))
                    figures.drawing.Add(std::chrono::duration_cast<Steady::duration>(
                        std::chrono::duration<double, std::milli>(t.renderThreadMs + t.presentWaitMs)));
            }
        }
        if (!climber) {
            climber.emplace(world);
            if (drawn)
                figures.renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        }
        if (climber->Finished() || (climbFrames && climbing >= climbFrames))
            return false;
        climber->Step();
        climb = Climbing();
        steady = climb && climbing >= WarmClimbFrames;
        climbing += climb ? 1 : 0;
        ++figures.allFrames;
        bench::WatchAllocations(watch && steady);
        allocations = bench::AllocationCount();
        started = Steady::now();
        return true;
    });
    app.Run();
    bench::WatchAllocations(false);
    if (climber) {
        figures.stats = climber->Stats();
        figures.problem = climber->Problem();
    }
    figures.meters = figures.stats ? figures.stats->bestMeters : 0;
    figures.errors = ErrorLines();
    return figures;
}

// The whole world frame of the bot's climb, headless, as the app steps it without a window.
void BM_ClimbFrame(benchmark::State& state) {
    for (auto _ : state)
        PlayClimb(state.range(0), false).Report(state);
}
BENCHMARK(BM_ClimbFrame)
    ->ArgName("climb_frames")
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same climb drawn by the window presenter into an offscreen frame (SDL's offscreen driver, as the
// screenshots draw it): the world's frame, the 3D pass of the course, the UI and the GUI frame. The
// label names the GL renderer (llvmpipe is Mesa's software rasteriser).
void BM_ClimbWindowFrame(benchmark::State& state) {
    for (auto _ : state)
        PlayClimb(state.range(0), true).Report(state);
}
BENCHMARK(BM_ClimbWindowFrame)
    ->ArgName("climb_frames")
    ->Arg(60 * 60)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

constexpr std::int64_t FrameLimitToTitle = 60 * 30;

struct StartFigures {
    Steady::duration toFirstFrame{};
    Steady::duration toTitle{};
    std::int64_t frames = 0;
    bool shown = false;
};

// A later start (the intro seen) of the app in process: from the type registration and the scene load
// to the first frame, then frames until the title screen is up.
StartFigures StartToTitle() {
    SaveFolder folder(true);
    AppOptions options = RunOptions(folder);
    options.frames = FrameLimitToTitle;
    StartFigures figures;
    std::optional<Steady::time_point> firstFrame;
    const auto started = Steady::now();
    GameApp app(options);
    app.BeforeEachFrame([&](eng::World&) {
        if (!firstFrame)
            firstFrame = Steady::now();
        if (TitleShown()) {
            figures.toTitle = Steady::now() - started;
            figures.shown = true;
            return false;
        }
        ++figures.frames;
        return true;
    });
    app.Run();
    figures.toFirstFrame = firstFrame.value_or(started) - started;
    return figures;
}

// "first_frame_ms" is the registration and the scene load alone; "to_title_frames" how many frames of
// 1/60 s the title takes to come up (the screen fade's game time, which a window shows in real time).
void BM_StartToTitle(benchmark::State& state) {
    double firstFrame = 0.0;
    StartFigures figures;
    for (auto _ : state) {
        figures = StartToTitle();
        if (!figures.shown) {
            state.SkipWithError("the title screen did not come up");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(figures.toTitle).count());
        firstFrame += Milliseconds(figures.toFirstFrame);
    }
    state.counters["first_frame_ms"] = benchmark::Counter(firstFrame, benchmark::Counter::kAvgIterations);
    state.counters["to_title_frames"] = static_cast<double>(figures.frames);
}
BENCHMARK(BM_StartToTitle)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// The built program started headless over the save folder of a later start, to its exit: with to_title 0
// for one frame (the process start, the registration, the scene load, a frame and the quit), with 1 for
// the frames that show the title screen, as BM_StartToTitle counts them.
void BM_AppStartToTitle(benchmark::State& state) {
    const std::int64_t frameCount = state.range(0) ? StartToTitle().frames : 1;
    SaveFolder folder(true);
    std::vector<std::string> args = {
        CLOUDCLIMB_APP, "--headless",           "--frames", std::to_string(frameCount),
        "--save-dir",   folder.Path().string(), "--seed",   "1"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        const auto started = Steady::now();
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, CLOUDCLIMB_APP, &quiet, nullptr, argv.data(), environ) != 0 ||
            waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not run to its end");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Steady::now() - started).count());
    }
    posix_spawn_file_actions_destroy(&quiet);
    state.counters["frames"] = static_cast<double>(frameCount);
}
BENCHMARK(BM_AppStartToTitle)
    ->ArgName("to_title")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
