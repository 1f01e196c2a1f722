/*
 * Drives a dark cloud and a finish ground inside a small game scene built anew for each start, and
 * reads back positions, states, animator speeds and running routines. Time is counted in frames,
 * 60 to a second of game time, so each wait is a duration turned into frames plus a little slack.
 * The cloud cases move the player and the time scale; the finish cases call the trigger handler
 * directly and then step through fade, walk, idle, spin and game over. The game state must be
 * reached before the contact, because the ground checks it at that moment.
 */
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Time.h"
#include "foundations/OmbrixTweenPosition.h"
#include "game/flow/DarkCloud.h"
#include "game/flow/FinishGround.h"
#include "tests/game/FlowFixture.h"

#include <set>

using flowtest::FlowFixture;
using flowtest::Managers;

namespace {

class DarkCloudTest : public FlowFixture {};

TEST_F(DarkCloudTest, RisesAtItsSpeedInGameTimeAndFollowsThePlayerSideways) {
    GameManager& gm = Climbing();
    ASSERT_TRUE(Cloud().IsMovingUp);
    gm.PlayerTrans->Position({7.0f, 25.0f, -3.0f});
    const float start = CloudY();
    Frames(60);
    EXPECT_NEAR(CloudY() - start, 5.0f, 1e-3f) << "5 units (2.5 m) a second";
    EXPECT_EQ(Cloud().GetTransform().Position().x, 7.0f);
    EXPECT_EQ(Cloud().GetTransform().Position().z, -3.0f);

    eng::Time::TimeScale(0.0f);
    const float held = CloudY();
    Frames(60);
    EXPECT_EQ(CloudY(), held) << "an open settings panel holds the cloud";
    eng::Time::TimeScale(1.0f);

    // The reset undoes the sideways following as well as the climb: x and z go from 7 and -3 back
    // to the 0 of the scene's start position.
    Cloud().Init();
    EXPECT_EQ(Cloud().GetTransform().Position(), eng::Vector3(0, -50, 0));
    EXPECT_FALSE(Cloud().IsMovingUp);
}

TEST_F(DarkCloudTest, WaitsWhileNoCharacterExists) {
    Start(Managers().Objects(R"(, {"name": "AwakeCloud", "position": [0, -10, 0],
        "components": [{"type": "DarkCloud", "IsPlayAwake": true}]})"));
    DarkCloud& awake = world->Get<DarkCloud>("AwakeCloud");
    EXPECT_TRUE(awake.IsMovingUp);
    Frames(30);
    EXPECT_EQ(awake.GetTransform().Position(), eng::Vector3(0, -10, 0));
    // Entering play spawns the character the cloud was waiting for. The 30 frames before it add no
    // height: one second at 5 units takes the cloud from -10 to -5, where 90 counted frames would
    // give -2.5.
    Game().SetGameState(eGameState::Playing);
    Frames(60);
    EXPECT_NEAR(awake.GetTransform().Position().y, -5.0f, 1e-3f);
    awake.Init();
    EXPECT_TRUE(awake.IsMovingUp) << "an awake cloud rises again after its reset";
}

class FinishGroundTest : public FlowFixture {
protected:
    // The text opens with a comma because the fixture appends it straight after its last root
    // object.
    static constexpr const char* Finish = R"(, {"name": "Finish", "position": [0, 1200, 0],
        "components": [{"type": "FinishGround", "SetPlayerPoint": "@Finish/From", "PlayerMoveToPoint": "@Finish/To",
                        "EndingActorAnim_Friends": ["@Friend1#Animator", "@Friend2#Animator"]}],
        "children": [{"name": "From", "position": [0, 1, 0], "rotation": [0, 180, 0]},
                     {"name": "To", "position": [4, 1, 0]}]},
        {"name": "Friend1", "components": [{"type": "Animator", "Controller": "$Anim/Friend"}]},
        {"name": "Friend2", "components": [{"type": "Animator", "Controller": "$Anim/Friend"}]},
        {"name": "Toucher", "tag": "Player", "components": [{"type": "BoxCollider"}]},
        {"name": "Stranger", "components": [{"type": "BoxCollider"}]})";

    FinishGround& Ground() { return world->Get<FinishGround>("Finish"); }
    // Calls the handler itself, so no collider has to overlap and no physics step is needed. The
    // collider passed in decides by its tag whether the contact counts.
    void Touch(const char* who = "Toucher") { Ground().OnTriggerEnter(world->Get<eng::BoxCollider>(who)); }
    float FriendSpeed(const char* name) { return world->Get<eng::Animator>(name).Speed; }
    std::size_t RoutinesOfGround() { return world->world().Routines().CountOf(Ground().Handle()); }
};

TEST_F(FinishGroundTest, OnlyThePlayerArrivingAliveInPlayStartsTheEnding) {
    struct Case {
        const char* who;
        eGameState state;
        ePlayerState player;
        bool starts;
    };
    // The first row fails only by its tag and the third only by the player's state; the second and
    // fourth have both states wrong. The last row meets every condition.
    for (const Case& c : {Case{"Stranger", eGameState::Playing, ePlayerState::Alive, false},
                          Case{"Toucher", eGameState::GameOver, ePlayerState::Dead, false},
                          Case{"Toucher", eGameState::Playing, ePlayerState::Hurt, false},
                          Case{"Toucher", eGameState::Resurrection, ePlayerState::Resurrection, false},
                          Case{"Toucher", eGameState::Playing, ePlayerState::Alive, true}}) {
        GameManager& gm = Climbing(Managers().Objects(Finish));
        // Both states are written directly, after the climb is set up, so the work of entering a
        // state through SetGameState does not run and disturb the case.
        gm.State = c.state;
        Player().State = c.player;
        Touch(c.who);
        Frames(2); // the screen goes dark
        EXPECT_EQ(Ground().IsAlreadyStartEnding, c.starts) << c.who << static_cast<int>(c.state);
        EXPECT_EQ(gm.State, c.starts ? eGameState::Ending : c.state);
        EXPECT_EQ(gm.IsArriveFinishGround, c.starts);
    }
}

TEST_F(FinishGroundTest, WithoutTheScreensTheFirstContactSpendsTheGround) {
    GameManager& gm = Climbing(Managers().NoUi().Objects(Finish));
    Touch();
    EXPECT_TRUE(Ground().IsAlreadyStartEnding);
    EXPECT_EQ(gm.State, eGameState::Playing);
    EXPECT_EQ(RoutinesOfGround(), 0u);
}

TEST_F(FinishGroundTest, TheEndingWalksIdlesSpinsAndEndsTheRunThenReArms) {
    GameManager& gm = Climbing(Managers().Objects(Finish));
    PutPlayer(1190.0f);
    Frames(1);
    Touch();
    ASSERT_TRUE(StepUntilState(eGameState::Ending));
    EXPECT_TRUE(gm.IsArriveFinishGround);
    EXPECT_EQ(CloudY(), -50.0f);
    EXPECT_EQ(Player().State, ePlayerState::Ending);
    Touch();
    EXPECT_EQ(RoutinesOfGround(), 1u) << "a second contact starts nothing";

    // The template's tween loops endlessly; the walk still ends after its 0.5 s.
    auto& tween = *Player().GetComponent<OmbrixTweenPosition>();
    EXPECT_EQ(tween.Loop, -1);
    // The walk takes 0.5 s, which is 30 frames: after 20 the tween still runs, and after 32 it has
    // ended.
    Frames(20);
    EXPECT_TRUE(tween.IsTweening());
    Frames(12);
    EXPECT_FALSE(tween.IsTweening());
    EXPECT_EQ(tween.Loop, -1) << "the authored loop is left as it was";

    // Idle 2 s, spin 2 s, an open settings panel holds it all.
    eng::Time::TimeScale(0.0f);
    // 600 frames are 10 s, longer than the whole ending of 0.5 + 2 + 2 + 5 s, so a wait that
    // ignored the time scale would be over by now. The friend's speed of 1 shows that the spin has
    // not begun.
    Frames(600);
    eng::Time::TimeScale(1.0f);
    EXPECT_EQ(FriendSpeed("Friend1"), 1.0f);
    // Idle and spin take 120 frames each, and one more lets the step after them run.
    Frames(241);
    const float s1 = FriendSpeed("Friend1"), s2 = FriendSpeed("Friend2");
    for (float s : {s1, s2}) {
        EXPECT_GE(s, 0.2f);
        EXPECT_LE(s, 4.0f);
    }
    EXPECT_EQ(gm.State, eGameState::Ending);
    Frames(305);
    EXPECT_EQ(gm.State, eGameState::GameOver) << "the run ends after the friends' 5 s";
    EXPECT_EQ(RoutinesOfGround(), 1u) << "waiting for the next run";

    // The bank answer starts the next run; the ground re-arms and stays on for it.
    gm.SetGameState(eGameState::Resurrection);
    ASSERT_TRUE(StepUntilState(eGameState::Playing));
    // The waiting routine needs a frame in the playing state to notice the new run, reset the
    // ground and finish.
    Frames(1);
    EXPECT_EQ(RoutinesOfGround(), 0u);
    EXPECT_FALSE(Ground().IsAlreadyStartEnding);
    EXPECT_TRUE(world->Object("Finish").ActiveSelf());
    EXPECT_EQ(FriendSpeed("Friend1"), 1.0f);
    EXPECT_EQ(FriendSpeed("Friend2"), 1.0f);
    Touch();
    EXPECT_TRUE(StepUntilState(eGameState::Ending)) << "the next run can finish too";
}

TEST_F(FinishGroundTest, FriendsSpinAtDifferentSpeedsFromOneEndingToTheNext) {
    GameManager& gm = Climbing(Managers().Objects(Finish));
    // A set drops repeated values, so more than one entry after three endings proves that the
    // speed changed at least once. All runs share one world, which also relies on the ground
    // re-arming between them.
    std::set<float> speeds;
    for (int run = 0; run < 3; ++run) {
        PutPlayer(20.0f); // the climb of this run
        Frames(1);
        Touch();
        ASSERT_TRUE(StepUntilState(eGameState::Ending)) << run;
        Frames(32 + 241);
        speeds.insert(FriendSpeed("Friend1"));
        Frames(305);
        ASSERT_EQ(gm.State, eGameState::GameOver) << run;
        gm.SetGameState(eGameState::Resurrection);
        ASSERT_TRUE(StepUntilState(eGameState::Playing)) << run;
        Frames(1);
    }
    EXPECT_GT(speeds.size(), 1u);
}

TEST_F(FinishGroundTest, AnEndingWithoutAWalkingTweenGoesOnToItsIdle) {
    GameManager& gm = Climbing(Managers().Objects(Finish));
    // The tween has to be gone before the contact, so that the ending finds none when it reaches
    // the walk.
    world->world().DestroyImmediate(*Player().GetComponent<OmbrixTweenPosition>());
    Touch();
    ASSERT_TRUE(StepUntilState(eGameState::Ending));
    // The sum has idle, spin and the friends' 5 s with 4 spare frames, but no walk. An ending that
    // still waited the walk's 30 frames would need 570 and not be over at 544.
    Frames(2 + 120 + 120 + 300 + 2);
    EXPECT_EQ(gm.State, eGameState::GameOver);
}

} // namespace
