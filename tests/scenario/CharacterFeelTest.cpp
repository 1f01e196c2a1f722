/*
 * Holds the characters to fixed movement figures, in two ways. The first tests take numbers from
 * the feel:: measuring functions, each of which runs its own small scene. The last one plays a key
 * script through the CharacterPlayground host, records every frame, and judges the recording
 * afterwards, so that it can search for the moment a slide begins and ends.
 */
#include "engine/input/ScriptedInput.h"
#include "game/characters/CharacterPlayground.h"
#include "tests/scenario/FeelMeter.h"
#include "tests/scenario/FeelRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <vector>

namespace {

class CharacterScenario : public ::testing::Test {
protected:
    void SetUp() override { feel::RegisterTypes(); }
};

// The main figures of docs/FEEL.md, the same for every character: the course generator relies on them.
TEST_F(CharacterScenario, EveryCharacterHasTheFeelFiguresTheCourseIsBuiltFor) {
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(fmt::format("Character_{}", c));
        EXPECT_NEAR(feel::MeasureWalkSpeed(c), 4.5f, 0.02f);
        // A hold of 0 releases before the first frame, and -1 in the next line never releases.
        // Both jumps start from standing, with the stick pushed forward at the press.
        const feel::Jump tap = feel::MeasureJump(c, false, 0);
        const feel::Jump held = feel::MeasureJump(c, true, -1);
        EXPECT_NEAR(tap.height, 1.05f, 0.03f);
        EXPECT_NEAR(held.height, 2.45f, 0.03f);
        EXPECT_NEAR(held.length, 6.56f, 0.1f);
        // The pair encloses the limit: 0.30 must be climbed and 0.35 must not, so the largest step
        // lies between them.
        EXPECT_TRUE(feel::ClimbsStep(c, 0.30f));
        EXPECT_FALSE(feel::ClimbsStep(c, 0.35f));
        EXPECT_TRUE(feel::WalksUpSlope(c, 44.0f));
        EXPECT_FALSE(feel::WalksUpSlope(c, 45.5f)) << "the slope limit is 45 degrees";
    }
}

TEST_F(CharacterScenario, TheJumpsReachOfCharacter0IsAsWrittenDown) {
    const feel::Figures f = feel::MeasureAll(0);
    EXPECT_NEAR(f.standHeld.height, f.runHeld.height, 0.01f) << "a run adds no height";
    // Both are taps, so the difference in length comes from the run-up alone.
    EXPECT_GT(f.runTap.length, 3 * f.standTap.length);
    // The search moves in steps of 0.05, so the tolerance allows one step and a little rounding;
    // the gap below is allowed two.
    EXPECT_NEAR(f.highestLedge, 2.65f, 0.051f);
    EXPECT_NEAR(f.widestGap, 6.9f, 0.11f);
}

// Keyboard mode and Space through the playground's host, as a player would: walk into a step, jump onto
// it, walk on into a face steeper than the slope limit, jump at it, slide down it and land on the step.
TEST_F(CharacterScenario, WalksJumpsOntoAStepSlidesOffASteepFaceAndLands) {
    eng::test::TestWorld tw;
    // The step spans z = 4 to 8 with its top at y = 1, as its centre is at 6 and its depth is 4.
    // The 50 degree face begins at its far edge, beyond the 45 degree limit. The ground's top is
    // at y = 0.
    tw.LoadScene(fmt::format(R"({{"objects": [{}, {}, {},
        {{"name": "Spawn", "position": [0, 0.05, 0]}},
        {{"name": "Camera", "position": [0, 4, -10], "components": [{{"type": "Camera"}}]}},
        {{"name": "Stick", "components": [{{"type": "Joystick"}}]}},
        {{"name": "Resources", "components": [{{"type": "ResourceManager",
            "PlayableCharacter": [{{"CharacterObj": "$Characters/Character_0", "CharacterName": "Hen"}}]}}]}},
        {{"name": "Host", "components": [{{"type": "CharacterPlayground", "SpawnPoint": "@Spawn#Transform",
            "Stick": "@Stick#Joystick"}}]}}]}})",
                             feel::BoxJson({{0, -0.5f, 0}, {60, 1, 60}}, "Ground"),
                             feel::BoxJson({{0, 0.5f, 6}, {4, 1, 4}}, "Step"),
                             feel::BoxJson(feel::Ramp(8, 1, 50, 4), "Face")));
    // W goes down at frame 2 and is never released, so the character pushes towards the face for
    // the whole run, the slide included.
    eng::ScriptedInput script = eng::ScriptedInput::Parse(R"(
        1 tap M
        2 key-down W
        60 key-down Space
        80 key-up Space
        200 key-down Space
        230 key-up Space
    )");
    struct Frame {
        eng::Vector3 position;
        bool grounded;
        bool sliding;
    };
    std::vector<Frame> run;
    const CharacterPlayground& host = tw.Get<CharacterPlayground>("Host");
    // Counts from 1 to match the script's frame numbers. The input is fed before the step, so a
    // key takes effect in the frame it is written for.
    for (int f = 1; f <= 360; ++f) {
        script.Feed(f, tw.world().GetInput());
        tw.StepFrames(1, feel::FeelRig::Dt);
        const ThirdPersonController& p = *host.Player;
        // The squared length is compared, so the threshold means a slide speed of 0.00001;
        // anything below counts as standing.
        run.push_back(
            {p.GetTransform().Position(), p.Grounded, p.slopeSlideVelocity.SqrMagnitude() >= 1e-10f});
    }
    // Turns a script frame into an index, frame 1 being entry 0. Frame 0 is not valid, which is
    // why the asserts below come before any use of the slide's frames.
    const auto at = [&](int frame) { return run[static_cast<std::size_t>(frame - 1)]; };

    EXPECT_TRUE(host.Player->useKeyboard);
    // 20 frames are a third of a second, so three times the distance is the speed per second.
    EXPECT_NEAR((at(40).position.z - at(20).position.z) * 3, 4.5f, 0.05f) << "walking at full speed";
    // A standing root rests about 0.05 above its surface: 0.05 on the ground, 1.05 on the step.
    EXPECT_NEAR(at(59).position.y, 0.05f, 0.02f) << "the step is too high to walk onto";
    // The step's front is at z = 4, and the body's radius of 0.3 keeps the root at least that far
    // away.
    EXPECT_LT(at(59).position.z, 4.0f - 0.3f);

    EXPECT_TRUE(at(190).grounded);
    EXPECT_NEAR(at(190).position.y, 1.05f, 0.02f) << "on the step";
    EXPECT_LT(at(190).position.z, 8.0f) << "walked into the steep face, which stopped it";

    // 0 stands for not found, as recorded frames start at 1. Only the first slide after the second
    // jump is taken; later ones leave both values alone.
    int slideStart = 0, slideEnd = 0;
    for (int f = 200; f <= 360; ++f) {
        if (at(f).sliding && !slideStart)
            slideStart = f;
        if (slideStart && !slideEnd && !at(f).sliding)
            slideEnd = f;
    }
    ASSERT_GT(slideStart, 0) << "the jump at the face ends on it, and the face is too steep to stand on";
    ASSERT_GT(slideEnd, slideStart);
    // More than a metre above the step's top, so the slide begins on the face itself.
    EXPECT_GT(at(slideStart).position.y, 2.0f);
    EXPECT_LT(at(slideEnd).position.z, at(slideStart).position.z) << "down the face, against the held W";
    EXPECT_TRUE(at(360).grounded);
    EXPECT_FALSE(at(360).sliding) << "the step's flat top ends the slide";
    EXPECT_NEAR(at(360).position.y, 1.05f, 0.02f) << "landed back on the step";
}

} // namespace
