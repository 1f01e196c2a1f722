#pragma once
// The bot's hands: each touch and click goes into the world's input and, as one line of the scripted
// input timeline, into the recording. Positions are rounded to whole pixels before they are applied,
// so that the text carries exactly what the run saw and a replay of it is the same run.
#include "engine/core/Vector2.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {
class InputState;
}

namespace bot {

class InputRecorder {
public:
    explicit InputRecorder(eng::InputState& input) : input_(input) {}

    // `frame` is the number of the frame the event is for, as the timeline counts them (from 1).
    void PointerDown(std::int64_t frame, int id, eng::Vector2 at);
    void PointerMove(std::int64_t frame, int id, eng::Vector2 at);
    void PointerUp(std::int64_t frame, int id);
    void Click(std::int64_t frame, std::string_view path);
    void Comment(std::string_view text);

    static eng::Vector2 Pixel(eng::Vector2 at);
    const std::string& Text() const { return text_; }

private:
    void Line(std::int64_t frame, std::string_view event);

    eng::InputState& input_;
    std::string text_;
};

} // namespace bot
