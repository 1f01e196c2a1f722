/*
 * Turns timeline text into events sorted by frame and hands them to an InputState as frames pass.
 * Parse is all or nothing: the first line it can't read throws with the source name and line
 * number, and no script comes back. Load reads a file whole and goes through Parse. Feed walks the
 * sorted list with a cursor that moves forward and is not wound back, so it expects rising frame
 * numbers and delivers an event once.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <limits>
#include <sstream>

namespace eng {
namespace {

// The words are views into the line, so its text has to outlive them. Counting '\r' as a blank
// lets files with CRLF line ends read like the others.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r')
            ++j;
        // Trailing blanks leave i and j both at the end, which is no word.
        if (j > i)
            out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole word has to be the number: "12x" stops at the x, before the end, and is refused. A
// value too large for T is refused through ec.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

} // namespace

ScriptedInput ScriptedInput::Parse(std::string_view text, std::string_view sourceName) {
    ScriptedInput script;
    std::size_t lineNo = 0;
    std::size_t start = 0;
    // With <=, a text ending in a newline gives one last empty line, which is skipped. The last
    // pass sets start to one past the size, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        // The comment is cut before the words are split, so an object path cannot contain '#'.
        if (auto hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        const auto w = Words(line);
        if (w.empty())
            continue;
        // Builds the error and leaves the throw to the caller, so the compiler sees that control
        // ends there.
        auto fail = [&](std::string_view why) {
            return ScriptedInputError(fmt::format("{}:{}: {}", sourceName, lineNo, why));
        };
        Event e;
        if (!ParseNumber(w[0], e.frame) || e.frame < 1)
            throw fail("a line starts with its frame number (1 or more)");
        // A tap releases on the next frame, which must still be a frame number.
        if (e.frame == std::numeric_limits<std::int64_t>::max())
            throw fail(
                fmt::format("a frame number is at most {}", std::numeric_limits<std::int64_t>::max() - 1));
        if (w.size() < 2)
            throw fail("the frame number is followed by an event");
        const std::string_view kind = w[1];
        auto key = [&]() {
            if (w.size() != 3)
                throw fail(fmt::format("\"{}\" takes one key name", kind));
            auto k = ParseKeyCode(w[2]);
            if (!k)
                throw fail(fmt::format("unknown key \"{}\"", w[2]));
            return *k;
        };
        // The caller checks the word count first, as this reads the words at `at` and `at + 1`.
        // from_chars accepts "inf" and "nan", hence the test for finite values.
        auto position = [&](std::size_t at) {
            float x = 0, y = 0;
            if (!ParseNumber(w[at], x) || !ParseNumber(w[at + 1], y) || !std::isfinite(x) ||
                !std::isfinite(y))
                throw fail("a position is two finite numbers");
            return Vector2{x, y};
        };
        if (kind == "key-down" || kind == "key-up" || kind == "tap") {
            e.key = key();
            e.kind = kind == "key-up" ? Event::Kind::KeyUp : Event::Kind::KeyDown;
            script.events_.push_back(e);
            // "5 tap Space" becomes a KeyDown at frame 5 and a KeyUp at frame 6.
            if (kind == "tap") {
                Event up = e;
                up.kind = Event::Kind::KeyUp;
                up.frame = e.frame + 1;
                script.events_.push_back(up);
            }
        } else if (kind == "pointer-down" || kind == "pointer-move" || kind == "pointer-up") {
            const bool isUp = kind == "pointer-up";
            if (!(w.size() == 5 || (isUp && w.size() == 3)))
                throw fail(fmt::format("\"{}\" takes a pointer id and a position", kind));
            if (!ParseNumber(w[2], e.id))
                throw fail("a pointer id is a whole number");
            e.kind = kind == "pointer-down"   ? Event::Kind::PointerDown
                     : kind == "pointer-move" ? Event::Kind::PointerMove
                                              : Event::Kind::PointerUp;
            // A pointer-up may come without a position; hasPosition then stays false and Feed
            // picks the call that takes the id alone.
            if (w.size() == 5) {
                e.value = position(3);
                e.hasPosition = true;
            }
            script.events_.push_back(e);
        } else if (kind == "mouse") {
            if (w.size() != 4)
                throw fail("\"mouse\" takes a movement dx dy");
            e.kind = Event::Kind::Mouse;
            e.value = position(2);
            script.events_.push_back(e);
        } else if (kind == "click") {
            if (w.size() < 3)
                throw fail("\"click\" takes an object path");
            e.kind = Event::Kind::Click;
            // The path is taken from the line and not from the words, so blanks inside it survive:
            // "3 click Menu/Play Button" gives "Menu/Play Button". The word is a view into the
            // line, so subtracting the pointers gives its offset.
            const std::size_t at = static_cast<std::size_t>(w[2].data() - line.data());
            std::string_view path = line.substr(at);
            while (!path.empty() && (path.back() == ' ' || path.back() == '\t' || path.back() == '\r'))
                path.remove_suffix(1);
            e.path = std::string(path);
            script.events_.push_back(e);
        } else {
            throw fail(fmt::format("unknown event \"{}\"", kind));
        }
    }
    // Lines may come in any order, and a tap's release may be listed before later lines of an
    // earlier frame. The stable sort keeps events of the same frame in the order of the text.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

ScriptedInput ScriptedInput::Load(const std::string& path) {
    // The error code keeps a failed check from throwing; a missing file then ends in the open
    // error below. Folders are tested first because on some platforms a stream opens them and
    // fails at the first read.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw ScriptedInputError(fmt::format("cannot read the input timeline {}: it is a folder", path));
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ScriptedInputError(fmt::format("cannot read the input timeline {}", path));
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path);
}

// Taking events up to and including the frame means that a skipped frame's events arrive late and
// are not lost.
void ScriptedInput::Feed(std::int64_t frame, InputState& input) {
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const Event& e = events_[next_++];
        switch (e.kind) {
        case Event::Kind::KeyDown:
            input.KeyDown(e.key);
            break;
        case Event::Kind::KeyUp:
            input.KeyUp(e.key);
            break;
        case Event::Kind::PointerDown:
            input.PointerDown(e.id, e.value);
            break;
        case Event::Kind::PointerMove:
            input.PointerMove(e.id, e.value);
            break;
        case Event::Kind::PointerUp:
            if (e.hasPosition)
                input.PointerUp(e.id, e.value);
            else
                input.PointerUp(e.id);
            break;
        case Event::Kind::Mouse:
            input.MouseDelta(e.value);
            break;
        case Event::Kind::Click:
            input.ClickButton(e.path);
            break;
        }
    }
}

} // namespace eng
