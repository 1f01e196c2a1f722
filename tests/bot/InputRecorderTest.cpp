/*
 * Plays five frames of pointer and click events through a recorder into a live input and keeps
 * what each frame's sample shows. The recorder's text is then parsed into a script that feeds a
 * second, fresh input. Both runs are sampled through the same helper, and frame by frame the
 * samples must be equal.
 */
#include "tools/bot/InputRecorder.h"

#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One frame's sampled input, held by value so that it can still be compared after later frames
// have been sampled.
struct Seen {
    std::vector<eng::Pointer> pointers;
    std::vector<std::string> clicks;
};

// Floats are compared exactly, because a replay must match to the bit. The order of the pointers
// counts too. The size check comes first so that b is not indexed past its end.
bool operator==(const Seen& a, const Seen& b) {
    if (a.pointers.size() != b.pointers.size() || a.clicks != b.clicks)
        return false;
    for (std::size_t i = 0; i < a.pointers.size(); ++i) {
        const eng::Pointer& p = a.pointers[i];
        const eng::Pointer& q = b.pointers[i];
        if (p.id != q.id || p.position.x != q.position.x || p.position.y != q.position.y ||
            p.delta.x != q.delta.x || p.delta.y != q.delta.y || p.phase != q.phase)
            return false;
    }
    return true;
}

// Both runs use the same step of 1/60 s, so time cannot make them differ. The lists are read only
// after the sample has been taken.
Seen Sampled(eng::InputState& input) {
    input.Sample(1.0f / 60.0f);
    return {input.Pointers(), input.ButtonClicks()};
}

} // namespace

// What the bot did in each frame must be what a replay of its text does, to the bit: the positions are
// rounded before they are applied, not only when they are written.
TEST(InputRecorder, AReplayOfTheTextFeedsTheInputTheRecordingFed) {
    // The positions carry fractions and one x is below zero, so that rounding has something to
    // change. The click arrives while both pointers are down, and the fourth frame mixes a move
    // with a release.
    const std::vector<std::function<void(bot::InputRecorder&, std::int64_t)>> frames{
        [](bot::InputRecorder& r, std::int64_t f) {
            r.PointerDown(f, 1, {186.4f, 179.5f});
        },
        [](bot::InputRecorder& r, std::int64_t f) {
            r.PointerMove(f, 1, {101.2591f, 240.49f});
            r.PointerDown(f, 2, {1117.5f, 158.2f});
        },
        [](bot::InputRecorder& r, std::int64_t f) { r.Click(f, "GameScreens/Canvas/Panel_Title/Btn_Start"); },
        [](bot::InputRecorder& r, std::int64_t f) {
            r.PointerMove(f, 1, {-0.4f, 719.6f});
            r.PointerUp(f, 2);
        },
        [](bot::InputRecorder& r, std::int64_t f) { r.PointerUp(f, 1); },
    };
    eng::InputState live;
    bot::InputRecorder recorder(live);
    std::vector<Seen> recorded;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Frames count from 1 and the vector from 0. The replay below uses the same shift, so
        // recorded[i] is frame i + 1 in both runs.
        frames[i](recorder, static_cast<std::int64_t>(i) + 1);
        recorded.push_back(Sampled(live));
    }
    ASSERT_EQ(recorded[1].pointers.size(), 2u);
    EXPECT_EQ(recorded[1].pointers[0].position.x, 101.0f) << "applied as written";
    EXPECT_EQ(recorded[1].pointers[0].position.y, 240.0f);

    eng::ScriptedInput script = eng::ScriptedInput::Parse(recorder.Text());
    eng::InputState replay;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        script.Feed(static_cast<std::int64_t>(i) + 1, replay);
        EXPECT_TRUE(Sampled(replay) == recorded[i]) << "frame " << i + 1 << " of\n" << recorder.Text();
    }
}
