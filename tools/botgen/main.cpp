// botgen: plays the game scene headless with the scripted player (tools/bot), loaded and stepped as the
// app does, and writes the input timeline it played; `cloudclimb --input FILE --seed N` replays it.
#include "app/cloudclimb/AppOptions.h"
#include "app/cloudclimb/GameApp.h"
#include "engine/scene/World.h"
#include "tools/bot/Climber.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// The defaults quoted in this text are written by hand. Whoever changes the seed or reportEvery in
// main has to change them here too.
constexpr const char* Help =
    R"(usage: botgen [--seed N] [--content DIR] [--save-dir DIR] [--report-every S] [--trace FILE] --out FILE

Plays the game scene headless with a scripted player that uses only the screens' controls: the stick
and the jump button by touches, the buttons by clicks. It loads the scene as cloudclimb does (the same
types, services, seed and 60 steps a second of game time) and on a first start (an empty save folder)
watches the intro, picks the first character, climbs the whole course past its check points, lets the
cloud catch it once after the first check point and takes the resurrection, reaches the finish ground,
watches the ending, doubles the run's eggs through the test advertisement, and plays the next run up to
its first check point, so that a later start can continue it. Over a save folder that holds a saved
run it continues that run instead and plays a few seconds of it.

It writes every touch and click to FILE as a timeline of the scripted input, which replays the same
run: cloudclimb --input FILE --seed N --save-dir DIR --frames F (F is in the file's first line), over
a save folder as botgen found it. At the end it prints the climb's game time, jumps, deaths, check
points, eggs and height.

options:
  --seed N          seed the random numbers as cloudclimb --seed does (default: 7)
  --content DIR     read the game's content from DIR (default: the content folder of the build)
  --save-dir DIR    keep the save store in DIR (default: a new empty folder, removed at the end)
  --report-every S  a progress line every S seconds of game time (default: 60; 0 for none)
  --trace FILE      write a line for each jump planned and landed and each change of the game state
  --out FILE        where the timeline goes
  --help            show this text

exit status: 0 when the run was played to its end, 1 when the player gave up or the time ran out (the
timeline so far is still written), 2 for bad options.
)";

// Longer than any climb: the run is cut there.
constexpr std::int64_t MaxFrames = 60LL * 60 * 60 * 3;

// Accepts the text only when all of it is one number that fits T. "60s" fails because p stops at
// the s, although `out` already holds 60 by then, so callers may use `out` only after a true
// result. A minus sign fails for the unsigned seed.
template <class T>
bool Number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// Cuts the fraction off rather than rounding: 3725.9 becomes 3725 and prints as 1:02:05.
std::string Clock(double seconds) {
    const auto whole = static_cast<long long>(seconds);
    return fmt::format("{}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    AppOptions options;
    options.headless = true;
    options.seed = 7;
    // 648000 frames, which is three hours of game time at 60 frames a second.
    options.frames = MaxFrames;
    // Progress lines come from the frame callback below, which uses the local reportEvery instead
    // of this one.
    options.reportEvery = 0;
    std::string out;
    std::string tracePath;
    int reportEvery = 60;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--help" || a == "-h") {
            std::fputs(Help, stdout);
            return 0;
        }
        // Parsed into a local of a fixed type first; options.seed changes only once the whole
        // value has been read as a number.
        std::uint64_t seed = 0;
        if (a == "--seed" && hasValue && Number(args[i + 1], seed)) {
            options.seed = seed;
        } else if (a == "--content" && hasValue) {
            options.contentDir = args[i + 1];
        } else if (a == "--save-dir" && hasValue) {
            options.saveDir = args[i + 1];
        } else if (a == "--out" && hasValue) {
            out = args[i + 1];
        } else if (a == "--trace" && hasValue) {
            tracePath = args[i + 1];
        } else if (a == "--report-every" && hasValue && Number(args[i + 1], reportEvery) &&
                   reportEvery >= 0) {
        } else {
            // An option also ends up here when its value does not parse. `--seed` as the last
            // argument is reported as missing a value, while `--seed x` and a word without dashes
            // are reported as bad options.
            std::fprintf(stderr, "botgen: %s \"%s\" (see --help)\n",
                         hasValue || a.rfind("--", 0) != 0 ? "bad option" : "a value is missing after",
                         a.c_str());
            return 2;
        }
        // Steps over the value. Each branch that gets this far has used args[i + 1].
        ++i;
    }
    if (out.empty()) {
        std::fprintf(stderr, "botgen: --out FILE is needed (see --help)\n");
        return 2;
    }
    // Set only when the save folder is made here, which is what allows the cleanup after the run
    // to delete it. A folder named with --save-dir leaves this empty and is kept.
    std::optional<std::filesystem::path> scratch;
    if (options.saveDir.empty()) {
        std::error_code failed;
        scratch =
            std::filesystem::temp_directory_path(failed) / fmt::format("botgen-{}", std::random_device{}());
        std::filesystem::create_directories(*scratch, failed);
        if (failed) {
            std::fprintf(stderr, "botgen: cannot make a save folder: %s\n", failed.message().c_str());
            return 1;
        }
        options.saveDir = scratch->string();
    }

    // Opened before the game starts, so that a path that cannot be written ends the program before
    // a long run. It stays null without --trace.
    std::FILE* trace = nullptr;
    if (!tracePath.empty() && !(trace = std::fopen(tracePath.c_str(), "w"))) {
        std::fprintf(stderr, "botgen: cannot write %s\n", tracePath.c_str());
        return 1;
    }
    // The climber needs the world, which is first at hand in the frame callback, so it is built
    // there on the first call. It is declared before `app` because the callback holds references
    // to these locals, and locals are destroyed in reverse order.
    std::optional<bot::Climber> climber;
    std::int64_t frames = 0;
    double nextReport = reportEvery;
    GameApp app(options);
    app.BeforeEachFrame([&](eng::World& world) {
        if (!climber) {
            climber.emplace(world);
            climber->TraceTo(trace);
        }
        climber->Step();
        // This count goes into the timeline's header as the --frames value for a replay, so it is
        // taken on each call, the last one included.
        frames = world.GetClock().FrameCount();
        const double t = world.GetClock().Time();
        // The small allowance catches a time that adds up to just under the mark, such as
        // 59.9999999999 for 60. With reportEvery at 60 the marks are 60, 120, 180 and so on.
        if (reportEvery > 0 && t + 1e-9 >= nextReport) {
            std::printf("[%s] %s\n", Clock(t).c_str(), climber->Status().c_str());
            std::fflush(stdout);
            nextReport += reportEvery;
        }
        return !climber->Finished();
    });
    int status = 0;
    // An exception ends the run but not the program: the code below still writes the timeline
    // recorded up to then, and the exit status becomes 1.
    try {
        status = app.Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "botgen: %s\n", e.what());
        status = 1;
    }
    if (trace)
        std::fclose(trace);
    // A folder that cannot be removed does not change the exit status.
    if (scratch) {
        std::error_code ignored;
        std::filesystem::remove_all(*scratch, ignored);
    }
    // The callback was not called even once, so there is no timeline to write. A zero status from
    // the app is turned into 1 here.
    if (!climber) {
        std::fprintf(stderr, "botgen: the game ran no frame\n");
        return status ? status : 1;
    }

    // Binary mode keeps each line end a single newline character on every platform.
    std::ofstream file(out, std::ios::binary);
    // The lines added here start with #, the same mark InputRecorder puts before its comments. The
    // seed can be read without a check because main gives it a value before parsing the options.
    file << fmt::format("# botgen --seed {}: frames {}\n", *options.seed, frames)
         << "# The scripted player's touches and clicks; replay with cloudclimb --input FILE --seed "
         << *options.seed << " --frames " << frames << " over the save folder botgen started from.\n"
         << climber->Timeline();
    // Closing flushes what is still buffered, so a full disk may show up only now. The test has to
    // come after it.
    file.close();
    if (!file) {
        std::fprintf(stderr, "botgen: cannot write %s\n", out.c_str());
        return 1;
    }

    const bot::ClimbStats& s = climber->Stats();
    std::printf("botgen: %lld frames (%s of game time), timeline in %s\n", static_cast<long long>(frames),
                Clock(static_cast<double>(frames) / 60.0).c_str(), out.c_str());
    if (s.reachedFinish)
        std::printf("botgen: the climb took %s of game time (%.0f s): %d jumps, %d deaths, %d check points, "
                    "%d eggs, %d m (highest y %.1f), %d recoveries\n",
                    Clock(s.climbSeconds).c_str(), s.climbSeconds, s.jumps, s.deaths, s.checkPoints, s.eggs,
                    s.bestMeters, s.highestY, s.recoveries);
    else
        std::printf("botgen: no finish: %d jumps, %d deaths, %d check points, highest y %.1f\n", s.jumps,
                    s.deaths, s.checkPoints, s.highestY);
    // Both failure exits come after the file and the summary are written, so an unfinished run
    // still leaves its timeline for a look at what went wrong.
    if (!climber->Problem().empty()) {
        std::fprintf(stderr, "botgen: the player gave up: %s\n", climber->Problem().c_str());
        return 1;
    }
    if (!climber->Finished()) {
        std::fprintf(stderr, "botgen: the run did not end within %lld frames\n",
                     static_cast<long long>(MaxFrames));
        return 1;
    }
    return status;
}
