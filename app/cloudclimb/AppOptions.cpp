/*
 * Turns the command-line words into an AppOptions and holds the help text. Parse walks the words
 * from left to right, starting from the defaults of the struct; an option that needs more words
 * pulls them itself, which moves the same index the loop uses. Anything it cannot accept ends the
 * parse with std::invalid_argument, so a caller gets either a whole set of options or none. Checks
 * here cover form and range alone: scene names and paths pass through as text, and GameApp::Run
 * meets them later.
 */
#include "app/cloudclimb/AppOptions.h"

#include <charconv>

namespace {

// Accepts the text only when std::from_chars reads it to its last character without error. So "60"
// gives 60, while "60x" stops at the x; an empty text, a leading space or plus sign, or a number
// too large for T fails as well. With an unsigned T, as for the seed, a minus sign fails too
// instead of wrapping round.
template <class T>
T Number(const std::string& option, const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || p != end)
        throw std::invalid_argument(option + " takes a whole number, not \"" + text + "\"");
    return value;
}

} // namespace

AppOptions AppOptions::Parse(const std::vector<std::string>& args) {
    AppOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the next word and returns it, so the loop's own ++i then passes over it.
        // The reference a was bound before the step and still names the option, which the messages
        // rely on. The word is taken whatever it looks like: after "--scene --headless" the scene
        // is named --headless.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--check-content") {
            o.checkContent = true;
        } else if (a == "--save-map") {
            o.saveMap = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const auto n = Number<std::int64_t>(a, value());
            if (n < 1)
                throw std::invalid_argument("--frames takes a number of frames of 1 or more");
            o.frames = n;
        } else if (a == "--scene") {
            o.scene = value();
        } else if (a == "--input") {
            o.inputFile = value();
        } else if (a == "--seed") {
            o.seed = Number<std::uint64_t>(a, value());
        } else if (a == "--save-dir") {
            o.saveDir = value();
        } else if (a == "--content") {
            o.contentDir = value();
        } else if (a == "--screenshot-every") {
            const auto n = Number<std::int64_t>(a, value());
            if (n < 1)
                throw std::invalid_argument("--screenshot-every takes a number of frames of 1 or more");
            o.screenshotEvery = n;
            // This call must follow the one for N, as each takes the next word. For
            // "--screenshot-every 60 shots" i moves on by two.
            o.screenshotDir = value();
        } else if (a == "--window-size") {
            const std::string& size = value();
            const std::size_t x = size.find('x');
            const auto side = [&](const std::string& text) {
                const int n = Number<int>(a, text);
                if (n < 64 || n > 8192)
                    throw std::invalid_argument("--window-size takes sides of 64 to 8192 pixels");
                return n;
            };
            if (x == std::string::npos)
                throw std::invalid_argument("--window-size takes WIDTHxHEIGHT, not \"" + size + "\"");
            // "1280x720" splits at index 4 into "1280" and "720". Only the first x splits, so
            // "1280x720x2" leaves "720x2", which Number refuses.
            o.windowWidth = side(size.substr(0, x));
            o.windowHeight = side(size.substr(x + 1));
        } else {
            throw std::invalid_argument("unknown option \"" + a + "\" (see --help)");
        }
    }
    return o;
}

std::string AppOptions::HelpText() {
    // The defaults quoted here are typed by hand: 1280x720 repeats AppOptions.h and 600 frames
    // repeats GameApp::RunFrames, so a change there needs one here.
    return R"(usage: cloudclimb [options]

Plays cloudclimb. With a display it opens a window and runs in real time until the window is closed;
with --headless, or without a display, it runs without one at a fixed 60 frames per second of game
time and prints one progress line per second. When the window cannot open (no OpenGL 3.3 driver) it
says so in one line and runs headless.

options:
  --headless          run without a window
  --frames N          stop after N frames (headless default: 600, ten seconds of game time; a window
                      runs until it is closed)
  --scene NAME        the scene to run (default: the game's default scene); an unknown name lists them
  --input FILE        play a timeline of input events (key, pointer, mouse and button events by frame);
                      a window then steps the same 60 frames per second of game time, paced to the
                      display, so the timeline plays as it was recorded
  --screenshot-every N DIR
                      every N frames, write the frame to DIR/frame-000060.png (frame 60); without a
                      window (--headless, or no display) the frames are drawn offscreen at the fixed
                      60 frames per second
  --window-size WxH   the window's (or the offscreen frames') size in pixels (default: 1280x720)
  --seed N            seed the random numbers, for runs that repeat exactly
  --save-dir DIR      keep the save store in DIR (default: $XDG_DATA_HOME/cloudclimb)
  --content DIR       read the game's content from DIR (default: the content folder of the build)
  --check-content     read every scene, template and asset of the content and report what is wrong
                      with them (status 2 when anything is), without running the game
  --save-map          the map-editor save: with --scene MapEditor, number the units of the loaded
                      scene, write their records and the egg numbers, sorted by height, to
                      Prefabs/MapData/SaveMapData.json in the content folder, and end without running
                      frames (status 1 when the scene has no SaveMapManager or the file cannot be written)
  --help              show this text

exit status: 0 on success, 2 for bad options or bad content, 1 when the screenshots cannot be drawn
or written.
)";
}
