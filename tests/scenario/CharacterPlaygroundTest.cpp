/*
 * Runs the CharacterPlayground host on a key script and checks how it swaps and resets the player.
 * The script is fed in consecutive stretches of frames, with checks between them, so each key
 * press falls inside a known stretch. The second half moves the character with the scene's
 * joystick so that the return to the spawn point has a distance to undo.
 */
#include "game/characters/CharacterPlayground.h"
#include "engine/input/ScriptedInput.h"
#include "tests/scenario/FeelRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace {

// Tab cycles through the resource manager's list (and wraps), the old character goes, and each new one
// gets its index, the scene's stick and the spawn point; B brings the character back to the spawn.
TEST(CharacterPlayground, TabCyclesTheListAndBGoesBackToTheStart) {
    feel::RegisterTypes();
    eng::test::TestWorld tw;
    // The list holds Character_1 and Character_3, so a list index and the number in a name differ:
    // the host's start index 1 means Character_3.
    tw.LoadScene(fmt::format(R"({{"objects": [{},
        {{"name": "Spawn", "position": [2, 0.05, -3]}},
        {{"name": "Camera", "components": [{{"type": "Camera"}}]}},
        {{"name": "Stick", "components": [{{"type": "Joystick"}}]}},
        {{"name": "Resources", "components": [{{"type": "ResourceManager", "PlayableCharacter": [
            {{"CharacterObj": "$Characters/Character_1", "CharacterName": "Rooster"}},
            {{"CharacterObj": "$Characters/Character_3", "CharacterName": "Chick"}}]}}]}},
        {{"name": "Host", "components": [{{"type": "CharacterPlayground", "CharacterIndex": 1,
            "SpawnPoint": "@Spawn#Transform", "Stick": "@Stick#Joystick"}}]}}]}})",
                             feel::BoxJson({{0, -0.5f, 0}, {60, 1, 60}}, "Ground")));
    // M is not tapped, so keyboard mode stays off and the held W must have no effect.
    eng::ScriptedInput script =
        eng::ScriptedInput::Parse("10 tap Tab\n20 tap Tab\n30 key-down W\n60 key-up W\n70 tap B\n");
    const CharacterPlayground& host = tw.Get<CharacterPlayground>("Host");
    // Both ends are included. Each call has to continue where the last one stopped: a skipped
    // frame would lose its key event, and a repeated one would feed it twice.
    const auto step = [&](int from, int to) {
        for (int f = from; f <= to; ++f) {
            script.Feed(f, tw.world().GetInput());
            tw.StepFrames(1, feel::FeelRig::Dt);
        }
    };
    // Stops before the first Tab at frame 10, so the character seen is the one the host started
    // with.
    step(1, 5);
    ASSERT_TRUE(host.Player);
    EXPECT_EQ(host.Player->GetGameObject().Name(), "Character_3");
    // Each check comes 5 frames after a Tab. From index 1 the first wraps to 0 and the second goes
    // on to 1.
    const struct {
        int frame;
        const char* name;
        int index;
    } expected[] = {{15, "Character_1", 0}, {25, "Character_3", 1}};
    int last = 5;
    for (const auto& e : expected) {
        step(last + 1, e.frame);
        last = e.frame;
        EXPECT_EQ(host.Player->GetGameObject().Name(), e.name);
        EXPECT_EQ(host.Player->CharacterIndex, e.index);
        // Compares addresses: the new character must hold the scene's own stick, or the input set
        // on it below would not reach the character.
        EXPECT_EQ(host.Player->MyJoystick.Get(), &tw.Get<Joystick>("Stick"));
        EXPECT_EQ(host.Player->State, ePlayerState::Alive);
        EXPECT_EQ(tw.world().FindObjectsOfType<ThirdPersonController>().size(), 1u) << "the last one is gone";
    }
    // Covers the whole time W is down, frames 30 to 60.
    step(26, 65);
    // An exact comparison, since a character without input should not drift at all along z.
    EXPECT_EQ(host.Player->GetTransform().Position().z, -3.0f) << "the stick is at rest and no key walks";
    tw.Get<Joystick>("Stick").input = eng::Vector2(0, 1);
    // Four frames of walking, ending just before B at frame 70.
    step(66, 69);
    EXPECT_GT(host.Player->GetTransform().Position().z, -3.0f);
    // Released before B is fed; a stick still pushed would walk the character away from the spawn
    // again by frame 75.
    tw.Get<Joystick>("Stick").input = eng::Vector2(0, 0);
    step(70, 75);
    EXPECT_EQ(host.Player->GetTransform().Position().x, 2.0f);
    EXPECT_NEAR(host.Player->GetTransform().Position().z, -3.0f, 1e-4f) << "B: back at the spawn";
}

} // namespace
