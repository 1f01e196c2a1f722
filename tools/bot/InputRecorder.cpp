/*
 * Applies each pointer event or click to the input state first, then appends it to text_ as one
 * line that starts with the frame number. Pointer positions pass through Pixel once, and both the
 * state and the line take that same result.
 */
#include "tools/bot/InputRecorder.h"

#include "engine/input/InputState.h"

#include <cmath>
#include <fmt/format.h>

namespace bot {

eng::Vector2 InputRecorder::Pixel(eng::Vector2 at) {
    // std::round takes halves away from zero: 10.5 becomes 11 and -10.5 becomes -11. The casts to
    // long in PointerDown and PointerMove then have no fraction left to cut off.
    return {std::round(at.x), std::round(at.y)};
}

void InputRecorder::Line(std::int64_t frame, std::string_view event) {
    fmt::format_to(std::back_inserter(text_), "{} {}\n", frame, event);
}

void InputRecorder::PointerDown(std::int64_t frame, int id, eng::Vector2 at) {
    const eng::Vector2 p = Pixel(at);
    input_.PointerDown(id, p);
    Line(frame, fmt::format("pointer-down {} {} {}", id, static_cast<long>(p.x), static_cast<long>(p.y)));
}

void InputRecorder::PointerMove(std::int64_t frame, int id, eng::Vector2 at) {
    const eng::Vector2 p = Pixel(at);
    input_.PointerMove(id, p);
    Line(frame, fmt::format("pointer-move {} {} {}", id, static_cast<long>(p.x), static_cast<long>(p.y)));
}

void InputRecorder::PointerUp(std::int64_t frame, int id) {
    input_.PointerUp(id);
    Line(frame, fmt::format("pointer-up {}", id));
}

void InputRecorder::Click(std::int64_t frame, std::string_view path) {
    input_.ClickButton(std::string(path));
    Line(frame, fmt::format("click {}", path));
}

void InputRecorder::Comment(std::string_view text) {
    fmt::format_to(std::back_inserter(text_), "# {}\n", text);
}

} // namespace bot
