/*
 * Feeds key, mouse and pointer events to an InputState and checks what a game would read from it
 * in each frame. Events only queue up, and Sample closes a frame by turning them into held keys,
 * edges, smoothed axes and pointer phases, so each check comes after a Sample. The scripted tests
 * put a parsed text timeline in front of the same path: Feed hands over the events of one frame,
 * then Sample makes them visible. Malformed timelines must throw an error that begins with the
 * source line.
 */
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(InputTest, KeysGoDownHoldAndGoUpFramePerFrame) {
    InputState in;
    in.KeyDown(KeyCode::Space);
    in.Sample(1 / 60.0f);
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(in.GetKey(KeyCode::Space));
    // With no new event the key stays held, but its down edge lasts for one Sample only.
    in.Sample(1 / 60.0f);
    EXPECT_FALSE(in.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(in.GetKey(KeyCode::Space));
    in.KeyUp(KeyCode::Space);
    in.Sample(1 / 60.0f);
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(in.GetKey(KeyCode::Space));
    // Both events fall between two Samples. An implementation that compared only the final key
    // states would miss the tap altogether.
    in.KeyDown(KeyCode::A);
    in.KeyUp(KeyCode::A);
    in.Sample(1 / 60.0f);
    EXPECT_TRUE(in.GetKeyDown(KeyCode::A));
    EXPECT_TRUE(in.GetKeyUp(KeyCode::A)) << "a press and release within one frame shows both edges";
}

TEST(InputTest, AxesSmoothTowardTheKeysAndSnapOnReversal) {
    InputState in;
    in.KeyDown(KeyCode::D);
    in.Sample(0.1f);
    // The axis moves 3 units per second towards the key's side, so 0.1 s gives 0.3, while the raw
    // axis jumps to 1 at once.
    EXPECT_NEAR(in.GetAxis("Horizontal"), 0.3f, 1e-5);
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), 1.0f);
    for (int i = 0; i < 5; ++i)
        in.Sample(0.1f);
    // 0.3 + 5 * 0.3 would be 1.8. The value is clamped, so it can be compared exactly.
    EXPECT_EQ(in.GetAxis("Horizontal"), 1.0f);
    in.KeyUp(KeyCode::D);
    in.KeyDown(KeyCode::LeftArrow);
    in.Sample(0.1f);
    // On reversal the axis restarts from 0 and reaches -0.3. Without the snap it would still be at
    // 1 - 0.3 = 0.7.
    EXPECT_NEAR(in.GetAxis("Horizontal"), -0.3f, 1e-5);
    in.KeyDown(KeyCode::W);
    in.Sample(0.1f);
    EXPECT_GT(in.GetAxis("Vertical"), 0.0f);
    in.MouseDelta({10, -20});
    in.Sample(0.1f);
    // Mouse axes are the frame's movement times 0.1, neither smoothed nor clamped to 1: 10 gives 1
    // and -20 gives -2.
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), -2.0f);
    // An unknown axis name reads as 0 and does not throw.
    EXPECT_EQ(in.GetAxis("Unknown"), 0.0f);
}

TEST(InputTest, PointersCarryIdsPhasesAndDeltas) {
    InputState in;
    in.PointerDown(3, {10, 10});
    in.Sample(0.016f);
    ASSERT_NE(in.FindPointer(3), nullptr);
    EXPECT_EQ(in.FindPointer(3)->phase, PointerPhase::Began);
    in.PointerMove(3, {15, 12});
    in.PointerDown(4, {0, 0});
    in.Sample(0.016f);
    EXPECT_EQ(in.FindPointer(3)->phase, PointerPhase::Moved);
    // The delta is measured from the position at the previous Sample: (15, 12) - (10, 10).
    EXPECT_EQ(in.FindPointer(3)->delta, (Vector2{5, 2}));
    in.PointerUp(3);
    in.Sample(0.016f);
    // A lifted pointer stays listed for one frame as Ended, so that readers can see the release.
    // The next Sample removes it.
    EXPECT_EQ(in.FindPointer(3)->phase, PointerPhase::Ended);
    EXPECT_EQ(in.FindPointer(4)->phase, PointerPhase::Stationary);
    in.Sample(0.016f);
    EXPECT_EQ(in.FindPointer(3), nullptr);
    EXPECT_EQ(in.Pointers().size(), 1u);
}

TEST(InputTest, ScriptedTimelineFeedsEventsAtTheirFrames) {
    // The timeline allows comment lines, several events in one frame, and a click path with a
    // space in it, which runs to the end of the line.
    auto script = ScriptedInput::Parse(R"(# jump, then drag
        2 tap Space
        3 pointer-down 1 100 200
        4 pointer-move 1 110 200
        5 pointer-up 1
        6 click Canvas/Title/Start Button
        6 mouse 4 -2)");
    EXPECT_EQ(script.LastFrame(), 6);
    InputState in;
    std::vector<std::string> seen;
    for (int frame = 1; frame <= 6; ++frame) {
        // Feed has to come before Sample, or the events would show up a frame later than the
        // timeline says.
        script.Feed(frame, in);
        in.Sample(1 / 60.0f);
        if (in.GetKeyDown(KeyCode::Space))
            seen.push_back("down@" + std::to_string(frame));
        if (in.GetKeyUp(KeyCode::Space))
            seen.push_back("up@" + std::to_string(frame));
        if (const Pointer* p = in.FindPointer(1); p && p->phase == PointerPhase::Moved)
            seen.push_back("moved@" + std::to_string(frame));
        for (const auto& c : in.ButtonClicks())
            seen.push_back("click:" + c);
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"down@2", "up@3", "moved@4", "click:Canvas/Title/Start Button"}));
    // Still the sample of frame 6, where the mouse moved 4: 4 * 0.1.
    EXPECT_FLOAT_EQ(in.GetAxisRaw("Mouse X"), 0.4f);
}

TEST(InputTest, BadTimelinesNameTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Lines count from 1 and blank ones count too, hence input:2 for the second case. Frames also
    // start at 1, so 0 is refused just like a word.
    for (const Case& c :
         {Case{"x key-down A", "input:1: a line starts with its frame number"},
          Case{"\n3 key-down Hyper", "input:2: unknown key \"Hyper\""},
          Case{"1 dance", "input:1: unknown event \"dance\""},
          Case{"1 pointer-down 1 2", "input:1: \"pointer-down\" takes a pointer id and a position"},
          Case{"0 tap A", "input:1: a line starts with its frame number"}}) {
        try {
            (void)ScriptedInput::Parse(c.text);
            // Reached only if Parse accepted the text.
            ADD_FAILURE() << c.text;
        } catch (const ScriptedInputError& e) {
            // rfind with start 0 can match only at the beginning, so this is a prefix test and the
            // message may go on after it.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

} // namespace
} // namespace eng
