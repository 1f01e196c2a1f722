/*
 * Plays each of the four characters through walking, jumping, idling, being hurt, dying and the
 * endings, and compares the animator's state names with the play. Run collects the names frame by
 * frame, so states that pass between two checks are seen too; StateOf tells where the animator has
 * settled. The stages share one rig and follow on from each other, so most begin from the Idle
 * state that the stage before must have reached.
 */
#include "tests/scenario/FeelRig.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>
#include <string>

namespace {

// The parameter is the character's index, passed straight to the rig.
class CharacterAnimation : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { feel::RegisterTypes(); }

    static std::string StateOf(feel::FeelRig& rig) {
        return std::string(rig.Player().anim->GetCurrentAnimatorStateInfo().name);
    }
    // The states the animator passes through in the next `frames` frames.
    static std::set<std::string> Run(feel::FeelRig& rig, int frames) {
        // A set keeps neither order nor duration: it shows that a state was visited, not when. The
        // state before the first step counts only if it lasts through that step.
        std::set<std::string> seen;
        for (int f = 0; f < frames; ++f) {
            rig.Step();
            seen.insert(StateOf(rig));
        }
        return seen;
    }
    // Counts the smoke objects now switched on; they are reused, so their number alone says
    // nothing.
    static int ActiveSmokes(feel::FeelRig& rig) {
        int n = 0;
        for (const auto& smoke : rig.Player().Effect_LandingSmoke)
            n += smoke->GetGameObject().ActiveSelf() ? 1 : 0;
        return n;
    }
};

// The character's animator controller follows what the controller does: each parameter and trigger it
// writes leads to the state made for it, and the clips' events come back to the controller.
TEST_P(CharacterAnimation, TheStatesFollowThePlay) {
    feel::FeelRig rig(GetParam(), {0, 0.05f, 0});
    ThirdPersonController& p = rig.Player();
    EXPECT_EQ(StateOf(rig), "Idle");
    rig.Stick(0, 1);
    EXPECT_TRUE(Run(rig, 20).count("Walk"));
    rig.Stick(0, 0);
    rig.Step(20);
    EXPECT_EQ(StateOf(rig), "Idle");

    // Pressed and released without a frame between, which makes this the shortest tap.
    rig.PressJump();
    rig.ReleaseJump();
    // 80 frames, 1.33 s, have to cover take-off, fall and landing.
    const std::set<std::string> jump = Run(rig, 80);
    EXPECT_TRUE(jump.count("Jump") && jump.count("Fall") && jump.count("Land"))
        << fmt::format("{}", fmt::join(jump, " "));
    EXPECT_EQ(ActiveSmokes(rig), 1) << "the landing clip's event shows one smoke";
    rig.Step(60);
    EXPECT_EQ(ActiveSmokes(rig), 0) << "each smoke switches itself off";
    EXPECT_EQ(StateOf(rig), "Idle");

    // 6 s leaves a second beyond the 5 s wait. Either variant is accepted, as the choice between
    // them is not fixed here.
    const std::set<std::string> idle = Run(rig, 6 * 60);
    EXPECT_TRUE(idle.count("Idle_Peck") || idle.count("Idle_Flap")) << "a variant after 5 s of idle";
    rig.Step(2 * 60);
    EXPECT_EQ(StateOf(rig), "Idle");

    p.GetHurt({0, 0, -1}, 10, false);
    const std::set<std::string> hurt = Run(rig, 4 * 60);
    EXPECT_TRUE(hurt.count("PushBack") && hurt.count("GetUp")) << fmt::format("{}", fmt::join(hurt, " "));
    // Nothing in the test revives the character, so it has to return to Alive by itself within the
    // 4 s.
    EXPECT_EQ(p.State, ePlayerState::Alive);
    EXPECT_EQ(StateOf(rig), "Idle");

    p.SetPlayerState(ePlayerState::Dead);
    rig.Step(30);
    EXPECT_EQ(StateOf(rig), "Dead");
    p.SetPlayerState(ePlayerState::Resurrection);
    // Collected over frames because Resurrection is passed through on the way back to Idle.
    EXPECT_TRUE(Run(rig, 10).count("Resurrection"));
    rig.Step(90);
    EXPECT_EQ(StateOf(rig), "Idle");

    // Fired on the animator directly, without the controller. Each trigger starts from the state
    // the one before left, so the later two also check the way out of an earlier ending.
    for (const char* ending : {"Ending_Walk", "Ending_Idle", "Ending_Spin"}) {
        p.anim->SetTrigger(ending);
        rig.Step(30);
        EXPECT_EQ(StateOf(rig), ending);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCharacter, CharacterAnimation, ::testing::Values(0, 1, 2, 3));

} // namespace
