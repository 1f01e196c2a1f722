#pragma once
// A timeline of input events for demos and tests, one event per line:
//   <frame> key-down <Key> | key-up <Key> | tap <Key>
//   <frame> pointer-down <id> <x> <y> | pointer-move <id> <x> <y> | pointer-up <id> [<x> <y>]
//   <frame> mouse <dx> <dy> | click <object path>
// '#' starts a comment. Frames count from 1; a "tap" presses at the frame and releases one later.
#include "engine/input/InputState.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class ScriptedInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScriptedInput {
public:
    // Throws ScriptedInputError naming the line for text it cannot read.
    static ScriptedInput Parse(std::string_view text, std::string_view sourceName = "input");
    static ScriptedInput Load(const std::string& path);

    // Queues this frame's events.
    void Feed(std::int64_t frame, InputState& input);
    std::int64_t LastFrame() const { return events_.empty() ? 0 : events_.back().frame; }
    std::size_t EventCount() const { return events_.size(); }

private:
    struct Event {
        std::int64_t frame = 0;
        enum class Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, Mouse, Click } kind;
        KeyCode key = KeyCode::None;
        int id = 0;
        Vector2 value;
        bool hasPosition = false;
        std::string path;
    };
    std::vector<Event> events_;
    std::size_t next_ = 0;
};

} // namespace eng
