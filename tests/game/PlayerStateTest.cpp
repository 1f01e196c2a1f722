/*
 * Puts the player controller of the shared rig through its states, hurts, checkpoints, camera
 * turns, missing partners, effects and development keys, then reads its fields, its animator and
 * the logged errors. Most tests begin with Standing, which builds ground, joystick, camera and
 * character and steps five frames; a GameManager whose settings the character takes at its start
 * has to be made before that. Triggers stay set in this animator, so a test can ask for one long
 * after it was raised. Fresh replaces the whole world between cases, which leaves references into
 * the old one dangling.
 */
#include "engine/camera/ThirdPersonFollow.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Time.h"
#include "game/audio/SoundManager.h"
#include "game/flow/CheckPoint.h"
#include "game/player/CamRotate.h"
#include "tests/game/PlayerRig.h"

#include <cmath>
#include <limits>

namespace player_test {
namespace {

using StateTest = PlayerTest;

// Standing has already made the character Alive, so this enters the same state twice and checks
// that the entry work runs even when the state does not change.
TEST_F(StateTest, EnteringAliveClearsTheDeathAndRestsTheJoystick) {
    ThirdPersonController& c = Standing();
    c.IsDead = true;
    stick->input = {1, 0};
    c.SetPlayerState(ePlayerState::Alive);
    EXPECT_FALSE(c.IsDead);
    EXPECT_EQ(stick->Direction(), Vector2(0, 0)) << "even with a finger on it";
    EXPECT_TRUE(Anim(c).GetBool("IsAlive"));
}

TEST_F(StateTest, EnteringWaitingChangesOnlyTheState) {
    ThirdPersonController& c = Standing();
    const Vector3 at = Feet(c);
    const float velocity = c._verticalVelocity;
    c.SetPlayerState(ePlayerState::Waiting);
    EXPECT_EQ(c.State, ePlayerState::Waiting);
    EXPECT_EQ(Feet(c), at);
    EXPECT_EQ(c._verticalVelocity, velocity);
    EXPECT_TRUE(Anim(c).GetBool("IsAlive"));
}

// IsDead tells the entry whether a lethal hurt came first: false raises the Dead trigger, true
// skips it, and both end with IsDead true and IsAlive off.
TEST_F(StateTest, EnteringDeadPlaysTheDeathOnlyWhenNoLethalHurtHasPlayedIt) {
    for (bool alreadyDead : {false, true}) {
        Fresh();
        ThirdPersonController& c = Standing();
        c.Effect_RunSmoke->Looping = true;
        c.IsDead = alreadyDead;
        c.SetPlayerState(ePlayerState::Dead);
        EXPECT_EQ(Anim(c).IsTriggerSet("Dead"), !alreadyDead);
        EXPECT_FALSE(Anim(c).GetBool("IsAlive"));
        EXPECT_TRUE(c.IsDead);
        EXPECT_FALSE(c.Effect_RunSmoke->Looping);
    }
}

// With a spawn point the character takes its position, yaw and scale; without one it goes to the
// origin and keeps its body yaw of 10 and its scale of 1. The camera yaw is the body yaw plus 90:
// 90 gives 180, and 10 gives 100.
TEST_F(StateTest, ResurrectionGoesBackToTheSpawnPointOrTheOrigin) {
    for (bool spawn : {true, false}) {
        Fresh();
        GameManager& game = Game();
        eng::GameObject& point = W().world().CreateObject("Spawn");
        point.GetTransform().SetPositionAndRotation({3, 4, 5}, eng::Quaternion::Euler(0, 90, 0));
        point.GetTransform().LocalScale({2, 2, 2});
        if (spawn)
            game.PlayerSpawnTrans = &point.GetTransform();
        ThirdPersonController& c = Standing();
        c.BodyTrans->EulerAngles({0, 10, 0});
        c._verticalVelocity = -7;
        // A checkpoint saves only when it is more than 1 above this height. Going from 50 back to
        // -100 lets points above -99 save again, so the low ones count for the new run.
        c.LastSavePointHeight = 50;
        c.SetPlayerState(ePlayerState::Resurrection);
        EXPECT_EQ(Feet(c), spawn ? Vector3(3, 4, 5) : Vector3(0, 0, 0));
        EXPECT_NEAR(c.BodyTrans->EulerAngles().y, spawn ? 90.0f : 10.0f, 1e-3f);
        EXPECT_EQ(c.GetTransform().LocalScale(), spawn ? Vector3(2, 2, 2) : Vector3(1, 1, 1));
        EXPECT_FLOAT_EQ(c.LastSavePointHeight, -100.0f);
        EXPECT_FLOAT_EQ(c._verticalVelocity, -7.0f) << "Init leaves the motion alone";
        EXPECT_TRUE(Anim(c).IsTriggerSet("Resurrection"));
        // The camera is set behind the body.
        EXPECT_NEAR(c._virtualCameraTargetYaw, spawn ? 180.0f : 100.0f, 1e-3f);
        EXPECT_NEAR(c._virtualCameraTargetPitch, 25.0f, 1e-3f);
    }
}

TEST_F(StateTest, EndingClearsTheLoadFlagAndWithoutTheSaveManagerSaysSo) {
    GameDataManager& data = Data();
    data.IsLoadData(true);
    ThirdPersonController& c = Standing();
    c.Effect_RunSmoke->Looping = true;
    c.SetPlayerState(ePlayerState::Ending);
    EXPECT_FALSE(data.IsLoadData());
    EXPECT_FALSE(Anim(c).GetBool("IsAlive"));
    EXPECT_FALSE(c.Effect_RunSmoke->Looping);

    Fresh();
    ThirdPersonController& alone = Standing();
    alone.SetPlayerState(ePlayerState::Ending);
    EXPECT_EQ(alone.State, ePlayerState::Ending);
    EXPECT_EQ(TestWorld::ErrorsContaining("no GameDataManager at the ending"), 1u);
}

// Waiting and Ending neither move the character nor turn the camera, Dead and Resurrection only
// turn it, Alive and Hurt do both.
TEST_F(StateTest, EachStateHasItsFrameWork) {
    struct Case {
        ePlayerState state;
        bool moves, turnsWithTheMouse;
    };
    for (const Case& k :
         {Case{ePlayerState::Waiting, false, false}, Case{ePlayerState::Alive, true, true},
          Case{ePlayerState::Hurt, true, true}, Case{ePlayerState::Dead, false, true},
          Case{ePlayerState::Resurrection, false, true}, Case{ePlayerState::Ending, false, false}}) {
        Fresh();
        ThirdPersonController& c = Standing();
        c.useKeyboard = true;
        // High above the ground, a state that moves the character shows it by falling, with no
        // stick input needed.
        c.GetTransform().Position({0, 20, 0});
        if (k.state == ePlayerState::Hurt)
            c.GetHurt({1, 0, 0}, 10, false);
        else
            c.SetPlayerState(k.state);
        // Read after the state change, so that a jump made on entry, such as the resurrection's
        // return to its spawn point, does not count as movement.
        const Vector3 at = Feet(c);
        const float yaw = c._virtualCameraTargetYaw;
        for (int i = 0; i < 10; ++i) {
            W().world().GetInput().MouseDelta({4, 0});
            Step();
        }
        EXPECT_EQ(Feet(c) != at, k.moves) << static_cast<int>(k.state);
        EXPECT_EQ(c._virtualCameraTargetYaw != yaw, k.turnsWithTheMouse) << static_cast<int>(k.state);
    }
}

// Follows one hurt at 60 frames a second: the push lasts until the cool time is over and the
// character has landed, then come 60 frames lying until GetUp and 30 more until Alive.
// IsAlreadyTryGetUp marks the start of those 90 frames.
TEST_F(StateTest, AHurtPushesAwayForAtLeastASecondThenGetsUpAfterOneAndAHalf) {
    ThirdPersonController& c = Standing();
    c.Effect_RunSmoke->Looping = true;
    // The height of 9 is dropped from the push, leaving (2, 0, 0). Its length of 2 is kept rather
    // than normalised, so the push runs at 20 units a second, a third of a unit each frame. The
    // body turns to -x, against the push.
    c.GetHurt({2, 9, 0}, 10, false);
    EXPECT_EQ(c.State, ePlayerState::Hurt);
    EXPECT_EQ(c.HitDir_Horizontal, Vector3(2, 0, 0));
    EXPECT_NEAR((c.BodyTrans->Forward() - Vector3(-1, 0, 0)).Magnitude(), 0.0f, 1e-4f) << "faces the hit";
    EXPECT_FLOAT_EQ(c._verticalVelocity, 8.0f) << "-2 on the ground plus the kick of 10";
    EXPECT_TRUE(c.IsJumpCoolTime);
    EXPECT_TRUE(Anim(c).IsTriggerSet("PushBack"));
    EXPECT_FALSE(c.Effect_RunSmoke->Looping);

    const Vector3 from = Feet(c);
    stick->input = {0, 1}; // ignored while hurt
    Step();
    EXPECT_NEAR(Feet(c).x - from.x, 2.0f * 10.0f / 60.0f, 1e-3f) << "the direction's length is kept";
    EXPECT_NEAR(Feet(c).z, from.z, 1e-4f);
    EXPECT_GT(Feet(c).y, from.y);
    // Counts from 1 for the step above. The cap of 300 makes a landing that never comes fail the
    // checks below instead of hanging the test.
    int frames = 1;
    while (!c.IsAlreadyTryGetUp && frames < 300) {
        Step();
        ++frames;
    }
    EXPECT_GE(frames, 60) << "at least the 1 s cool time";
    EXPECT_LT(frames, 90);
    const Vector3 lying = Feet(c);
    // The frame that starts the get-up adds no push, hence one less: a count of 61 would give 20 *
    // 60 / 60 = 20 units.
    EXPECT_NEAR(lying.x - from.x, 20.0f * static_cast<float>(frames - 1) / 60.0f, 0.05f);
    // One frame short of the second spent lying, so GetUp is still unset and the next single step
    // raises it. The 29 and 1 frames further down test the edge of the last half second in the
    // same way.
    Step(59);
    EXPECT_EQ(Feet(c), lying) << "no push, no move";
    EXPECT_FALSE(Anim(c).IsTriggerSet("GetUp"));
    Step();
    EXPECT_TRUE(Anim(c).IsTriggerSet("GetUp"));
    Step(29);
    EXPECT_EQ(c.State, ePlayerState::Hurt);
    Step();
    EXPECT_EQ(c.State, ePlayerState::Alive);
    EXPECT_TRUE(Anim(c).IsTriggerSet("Idle"));
    EXPECT_TRUE(Anim(c).GetBool("IsAlive"));
}

// Six frames are 0.1 s, and a direction of length 1 pushes at 10 units a second, so the distance
// equals the length: 3 gives 3 units, 0.5 gives half a unit.
TEST_F(StateTest, ThePushSpeedGrowsWithTheLengthOfTheGivenDirection) {
    for (float length : {0.5f, 1.0f, 3.0f}) {
        Fresh();
        ThirdPersonController& c = Standing();
        const Vector3 from = Feet(c);
        c.GetHurt(Vector3(0, 0, -1) * length, 10, false);
        Step(6);
        EXPECT_NEAR(Feet(c).z - from.z, -length * 1.0f, 1e-3f) << length;
    }
}

// After the landing GetUp comes at frame 60 and Alive at frame 90, so dying at 30 and at 75 falls
// into each of the two waits. The 120 frames that follow pass the end of both, where a get-up
// still running would revive the character.
TEST_F(StateTest, ADeathDuringTheGetUpIsNotUndoneByIt) {
    for (int lyingFrames : {30, 75}) { // before and after the "GetUp" trigger
        Fresh();
        ThirdPersonController& c = Standing();
        c.GetHurt({1, 0, 0}, 10, false);
        for (int i = 0; i < 300 && !c.IsAlreadyTryGetUp; ++i)
            Step();
        Step(lyingFrames);
        c.SetPlayerState(ePlayerState::Dead);
        Step(120);
        EXPECT_EQ(c.State, ePlayerState::Dead) << lyingFrames;
        EXPECT_FALSE(Anim(c).GetBool("IsAlive"));
        EXPECT_FALSE(Anim(c).IsTriggerSet("Idle"));
    }
}

// A lethal hurt sets IsDead at once, and the game manager changes the state to Dead at the
// landing. Because IsDead is already set by then, entering Dead does not raise its trigger.
TEST_F(StateTest, ALethalHurtEndsThroughTheGameManagerWithoutGettingUp) {
    GameManager& game = Game();
    ThirdPersonController& c = Standing();
    game.PlayerController = &c;
    c.GetHurt({1, 0, 0}, 10, true);
    EXPECT_TRUE(c.IsDead);
    int frames = 0;
    for (; frames < 240 && !c.IsAlreadyTryGetUp; ++frames)
        Step();
    EXPECT_GE(frames, 60);
    EXPECT_EQ(c.State, ePlayerState::Dead) << "the game manager's death, at the landing";
    EXPECT_FALSE(Anim(c).IsTriggerSet("Dead")) << "played once, at the hit";
    EXPECT_FALSE(Anim(c).GetBool("IsAlive"));
    Step(120);
    EXPECT_FALSE(Anim(c).IsTriggerSet("GetUp"));
    EXPECT_EQ(TestWorld::ErrorsContaining("cannot end the run"), 0u);

    // With no game manager to end the run the character stays in Hurt, and 240 frames must log a
    // single line.
    Fresh();
    ThirdPersonController& alone = Standing();
    alone.GetHurt({1, 0, 0}, 10, true);
    Step(240);
    EXPECT_EQ(alone.State, ePlayerState::Hurt);
    EXPECT_EQ(TestWorld::ErrorsContaining("cannot end the run"), 1u) << "one line, not one a frame";
}

class CheckPointTest : public PlayerTest {
protected:
    // The life count is the sign of a save: it starts at 0 and a save raises it to 1. With the
    // last save height at 5, a point at 6 is exactly 1 above and refused, while 6.01 saves.
    ThirdPersonController& Build() {
        Game();
        data = &Data();
        data->LifeCount(0); // the store outlives the world
        ThirdPersonController& c = Standing();
        c.LastSavePointHeight = 5;
        return c;
    }
    // A trigger box at x = 30, well away from the character at the origin, so that a test can pass
    // it to OnTriggerEnter itself without the physics doing so first. The other arguments leave
    // out the component or the tag that a save needs.
    eng::Collider& Point(float y, bool component = true, const char* tag = "CheckPoint") {
        eng::GameObject& go = eng::test::MakeBox(W(), "CP", {30, y, 0}, {1, 1, 1});
        go.Tag(tag);
        go.GetComponent<eng::BoxCollider>()->IsTrigger(true);
        if (component)
            go.AddComponent<CheckPoint>();
        return *go.GetComponent<eng::BoxCollider>();
    }
    GameDataManager* data = nullptr;
};

TEST_F(CheckPointTest, SavesOnlyWhenAliveAndMoreThanOneUnitAboveTheLastSave) {
    struct Case {
        float y;
        ePlayerState state;
        bool saves;
    };
    for (const Case& k : {Case{6.0f, ePlayerState::Alive, false}, Case{6.01f, ePlayerState::Alive, true},
                          Case{20, ePlayerState::Hurt, false}, Case{20, ePlayerState::Dead, false},
                          Case{20, ePlayerState::Resurrection, false}, Case{20, ePlayerState::Waiting, false},
                          Case{20, ePlayerState::Ending, false}}) {
        Fresh();
        ThirdPersonController& c = Build();
        // Assigned directly to skip the entry work: entering Resurrection, for one, would move the
        // character and reset the last save height.
        c.State = k.state;
        c.OnTriggerEnter(Point(k.y));
        EXPECT_EQ(data->LifeCount(), k.saves ? 1 : 0) << k.y << " state " << static_cast<int>(k.state);
    }
}

TEST_F(CheckPointTest, TheCharacterTouchingOneSavesThroughThePhysics) {
    ThirdPersonController& c = Build();
    // The height of 5 from Build would refuse a point this near the ground.
    c.LastSavePointHeight = -100;
    eng::GameObject& go = Point(1).GetGameObject();
    go.GetTransform().Position(Feet(c) + Vector3(0, 1, 0));
    Step(2);
    EXPECT_EQ(data->LifeCount(), 1);
}

TEST_F(CheckPointTest, AnUntaggedObjectOrAMissingManagerDoesNothingAndAMissingComponentSaysSo) {
    ThirdPersonController& c = Build();
    c.OnTriggerEnter(Point(20, true, "Untagged"));
    EXPECT_EQ(data->LifeCount(), 0);
    c.OnTriggerEnter(Point(20, false));
    EXPECT_EQ(data->LifeCount(), 0);
    EXPECT_EQ(TestWorld::ErrorsContaining("has no CheckPoint"), 1u);

    Fresh();
    data = &Data();
    Game();
    Ground();
    MainCam();
    ThirdPersonController& noScreens = Character();
    noScreens.SetPlayerState(ePlayerState::Alive);
    Step();
    noScreens.OnTriggerEnter(Point(20));
    EXPECT_EQ(data->LifeCount(), 0) << "no screen manager";
}

// Angles beyond 360 either way are moved by one turn and then clamped: 800 becomes 440, not 80,
// and exactly 360 is left alone. An angle of 350 is not read as -10, so limits of -30 and 70 turn
// it into 70.
TEST(ClampAngle, WrapsOnceThenClamps) {
    constexpr float Lo = std::numeric_limits<float>::lowest();
    constexpr float Hi = std::numeric_limits<float>::max();
    struct Case {
        float angle, min, max, result;
    };
    for (const Case& k : {Case{-400, Lo, Hi, -40}, Case{370, Lo, Hi, 10}, Case{800, Lo, Hi, 440},
                          Case{-800, Lo, Hi, -440}, Case{360, Lo, Hi, 360}, Case{350, -30, 70, 70},
                          Case{-45, -30, 70, -30}, Case{-380, -30, 70, -20}, Case{12, -30, 70, 12}})
        EXPECT_FLOAT_EQ(ThirdPersonController::ClampAngle(k.angle, k.min, k.max), k.result) << k.angle;
}

class CameraTest : public PlayerTest {
protected:
    // The managers are made before the character, and yaw and pitch are zeroed last, so that a
    // test reads the turn of one drag directly.
    ThirdPersonController& Build(float sensitivity = 0.5f) {
        game = &Game();
        Data().CachedCameraSensitivity = sensitivity;
        ThirdPersonController& c = Standing();
        game->PlayerController = &c;
        rotate = &W().world().CreateObject("Drag").AddComponent<CamRotate>();
        c._virtualCameraTargetYaw = 0;
        c._virtualCameraTargetPitch = 0;
        return c;
    }
    void Drag(Vector2 delta) {
        eng::PointerEvent e;
        e.delta = delta;
        rotate->PointerDragged(e);
    }
    static Vector3 TargetAngles(ThirdPersonController& c) {
        return c.VirtualCameraTarget->GetTransform().EulerAngles();
    }
    GameManager* game = nullptr;
    CamRotate* rotate = nullptr;
};

// At sensitivity 0.5 a delta of 30 turns 30 / 60 * 40 * 0.5 = 10 degrees, and 12 upwards lowers
// the pitch by 4. The target's angles read back from 0 to 360, so a pitch of -4 shows as 356.
TEST_F(CameraTest, ADragTurnsByItsDeltaTimesTheFrameTimeSpeedAndSavedSensitivity) {
    for (float s : {0.5f, 1.0f}) {
        Fresh();
        ThirdPersonController& c = Build(s);
        Drag({30, 12});
        EXPECT_NEAR(c._virtualCameraTargetYaw, 30.0f / 60.0f * 40.0f * s, 1e-4f) << s;
        EXPECT_NEAR(c._virtualCameraTargetPitch, -12.0f / 60.0f * 40.0f * s, 1e-4f) << "up lowers the pitch";
        const Vector3 angles = TargetAngles(c);
        EXPECT_NEAR(angles.y, c._virtualCameraTargetYaw, 1e-3f);
        EXPECT_NEAR(angles.x, 360.0f + c._virtualCameraTargetPitch, 1e-3f);
    }
}

TEST_F(CameraTest, ThePitchStopsAtTheClampsAndAHighReadBackBecomesTheTop) {
    ThirdPersonController& c = Build();
    Drag({0, -10000});
    EXPECT_FLOAT_EQ(c._virtualCameraTargetPitch, 70.0f);
    Drag({0, 10000});
    EXPECT_FLOAT_EQ(c._virtualCameraTargetPitch, -30.0f);
    c._virtualCameraTargetPitch = 350; // a pivot tilted up reads near 360
    c.CameraAngleOverride = 5;
    Drag({0, 0});
    EXPECT_FLOAT_EQ(c._virtualCameraTargetPitch, 70.0f);
    EXPECT_NEAR(TargetAngles(c).x, 75.0f, 1e-3f) << "the override is added on the target only";
    c._virtualCameraTargetYaw = 725;
    Drag({0, 0});
    EXPECT_FLOAT_EQ(c._virtualCameraTargetYaw, 365.0f) << "one wrap only";
}

TEST_F(CameraTest, DragsAreIgnoredWhileWaitingInKeyboardModeAndBeforeAPlayerExists) {
    ThirdPersonController& c = Build();
    c.IsWaitPlaying = true;
    Drag({30, 12});
    c.IsWaitPlaying = false;
    c.useKeyboard = true;
    Drag({30, 12});
    EXPECT_FLOAT_EQ(c._virtualCameraTargetYaw, 0.0f);
    EXPECT_FLOAT_EQ(c._virtualCameraTargetPitch, 0.0f);
    c.useKeyboard = false;

    // A new character after the old one is gone is found by the next drag.
    game->PlayerController = nullptr;
    // With the game manager's reference cleared as well, the drag has nowhere to find a character
    // and must leave its own reference unset.
    rotate->PlayerController = nullptr;
    Drag({30, 0});
    EXPECT_FALSE(rotate->PlayerController.IsSet());
    W().world().DestroyImmediate(c.GetGameObject());
    ThirdPersonController& next = Character({10, 0.08f, 0});
    next.SetPlayerState(ePlayerState::Alive);
    Step();
    game->PlayerController = &next;
    Drag({30, 0});
    EXPECT_EQ(rotate->PlayerController.Get(), &next);
    EXPECT_GT(next._virtualCameraTargetYaw, 0.0f);
}

// The mouse has its own speed of 300 and ignores the saved sensitivity, which Build puts at 0.5: a
// look.x of 3 would give 3 / 60 * 300 = 15 degrees. The turn is compared with look, and only the
// sign of look is tied to the raw delta.
TEST_F(CameraTest, TheMouseTurnsTheCameraInKeyboardMode) {
    ThirdPersonController& c = Build();
    c.useKeyboard = true;
    W().world().GetInput().MouseDelta({3, -2});
    Step();
    EXPECT_NEAR(c._virtualCameraTargetYaw, c.look.x / 60.0f * 300.0f, 1e-3f);
    EXPECT_NEAR(c._virtualCameraTargetPitch, -c.look.y / 60.0f * 300.0f, 1e-3f);
    EXPECT_GT(c.look.x, 0.0f);
    EXPECT_LT(c.look.y, 0.0f);
}

// A resurrection puts the camera at the body yaw plus 90 with a pitch of 25; here the camera yaw
// is 0 with the body at 45, and the pitch is 24.
TEST_F(CameraTest, PlayerTransformAndDistance) {
    ThirdPersonController& c = Build();
    c.SetPlayerTransform({1, 2, 3}, {0, 45, 0});
    EXPECT_EQ(Feet(c), Vector3(1, 2, 3));
    EXPECT_NEAR(c.BodyTrans->EulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(c._virtualCameraTargetPitch, 24.0f, 1e-3f);
    EXPECT_NEAR(c._virtualCameraTargetYaw, 0.0f, 1e-3f);

    c.SetCamDistance(9); // no virtual camera: nothing
    eng::GameObject& cam = Child(c.GetGameObject(), "VirtualCam");
    auto& follow = cam.AddComponent<eng::ThirdPersonFollow>();
    c.VirtualCam = &cam.AddComponent<eng::VirtualCamera>();
    c.SetCamDistance(9);
    EXPECT_FLOAT_EQ(follow.CameraDistance, 9.0f);
}

using MendTest = PlayerTest;

TEST_F(MendTest, WithoutJoystickOrCameraTheCharacterOnlyFallsAndSaysWhyOnce) {
    struct Case {
        bool screens, camera;
        const char* error;
    };
    // Filled by the first case, which has both partners and so must stay first; the other two
    // compare their fall with it.
    float reference = 0;
    for (const Case& k :
         {Case{true, true, nullptr}, Case{false, true, "no joystick"}, Case{true, false, "no main camera"}}) {
        Fresh();
        if (k.screens)
            stick = &Screens();
        if (k.camera)
            MainCam();
        ThirdPersonController& c = Character({0, 100, 0});
        Step(2);
        if (k.error) {
            EXPECT_EQ(TestWorld::ErrorsContaining(k.error), 0u) << "said only when it tries to walk";
        }
        c.GetTransform().Position({0, 100, 0});
        c.SetPlayerState(ePlayerState::Alive);
        // Set after the state change, because entering Alive rests the stick. If the character
        // walked, this forward push would show in x or z.
        if (k.screens)
            stick->input = {0, 1};
        c.LastMoveDir = {};
        Step(60);
        if (!k.error) {
            reference = Feet(c).y;
            continue;
        }
        EXPECT_EQ(TestWorld::ErrorsContaining(k.error), 1u);
        EXPECT_EQ(Feet(c).x, 0.0f);
        EXPECT_EQ(Feet(c).z, 0.0f);
        EXPECT_FLOAT_EQ(Feet(c).y, reference) << k.error << ": the fall does not pile up";
    }
}

TEST_F(MendTest, WithoutTheGameManagerAtStartKeyboardModeStaysOff) {
    ThirdPersonController& c = Standing();
    EXPECT_FALSE(c.useKeyboard);
    EXPECT_EQ(W().world().GetInput().LockState(), eng::CursorLockMode::None);

    Fresh();
    // Set before Standing, since the character takes this setting over when it starts; keyboard
    // mode also locks the cursor.
    Game().IsUseKeyboard = true;
    ThirdPersonController& keys = Standing();
    EXPECT_TRUE(keys.useKeyboard);
    EXPECT_EQ(W().world().GetInput().LockState(), eng::CursorLockMode::Locked);
}

TEST_F(MendTest, TheEndingTweenIsSetOnlyWhenThereIsOne) {
    ThirdPersonController& c = Standing();
    c.SetTweenPosition({1, 1, 1}, {2, 2, 2});
    EXPECT_EQ(TestWorld::ErrorsContaining("no MyTween"), 1u);
    c.MyTween = &c.GetGameObject().AddComponent<OmbrixTweenPosition>();
    c.SetTweenPosition({1, 1, 1}, {2, 2, 2});
    EXPECT_EQ(c.MyTween->StartPosition, Vector3(1, 1, 1));
    EXPECT_EQ(c.MyTween->EndPosition, Vector3(2, 2, 2));
    c.SetBodyEulerAngle({0, 270, 0});
    EXPECT_NEAR(c.BodyTrans->EulerAngles().y, 270.0f, 1e-3f);
}

using EventTest = PlayerTest;

// A smoke whose object is switched off counts as free, and a landing switches on the first such
// one. No frame passes between the calls, so a smoke stays busy until the test switches it off.
TEST_F(EventTest, EachLandingTakesAFreeSmokeUntilAllAreBusy) {
    ThirdPersonController& c = Standing();
    std::vector<eng::ParticleSystem*> smokes;
    for (const char* name : {"Smoke1", "Smoke2"}) {
        eng::GameObject& go = Child(c.GetGameObject(), name);
        eng::ParticleSystem& p = go.AddComponent<eng::ParticleSystem>();
        go.SetActive(false);
        c.Effect_LandingSmoke.push_back(&p);
        smokes.push_back(&p);
    }
    c.PlayEffect_Landing();
    EXPECT_TRUE(smokes[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(smokes[1]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(smokes[0]->IsEmitting());
    c.PlayEffect_Landing();
    EXPECT_TRUE(smokes[1]->GetGameObject().ActiveSelf());
    c.PlayEffect_Landing(); // both busy: nothing
    smokes[0]->GetGameObject().SetActive(false);
    c.PlayEffect_Landing();
    EXPECT_TRUE(smokes[0]->GetGameObject().ActiveSelf());
}

// The sound manager has no sources, so a request logs the number of the one it wanted, which shows
// the choice: character 3 asks for 11 and character 1 for 10.
TEST_F(EventTest, TheChicksLandWithTheirOwnSoundAndNoSoundManagerMeansSilence) {
    ThirdPersonController& c = Standing();
    c.PlaySound_Landing(); // no sound manager
    c.PlaySound_FootStep();
    c.PlaySound_Jump();
    c.PlaySound_Wing();
    W().world().CreateObject("Sound").AddComponent<SoundManager>(); // without effect sources
    c.CharacterIndex = 3;
    c.PlaySound_Landing();
    EXPECT_EQ(TestWorld::ErrorsContaining("effect source 11 is missing"), 1u);
    EXPECT_EQ(TestWorld::ErrorsContaining("effect source 10 is missing"), 0u);
    c.CharacterIndex = 1;
    c.PlaySound_Landing();
    EXPECT_EQ(TestWorld::ErrorsContaining("effect source 10 is missing"), 1u);
}

using DevelopmentTest = PlayerTest;

// LoadPosition acts at once and also clears speed and direction, or the old fall of -30 would
// carry on from the new place. LoadPosition_AtFinishUpdate only asks for the saved position, which
// the next frame applies.
TEST_F(DevelopmentTest, LoadingAPositionStopsTheMotionAndTheSavedOneComesAtTheEndOfAFrame) {
    ThirdPersonController& c = Standing();
    c.SavePosition();
    c._verticalVelocity = -30;
    c.LastMoveDir = {1, 0, 0};
    c.LastMoveSpeed = 2;
    c.LoadPosition(Vector3(4, 10, 4));
    EXPECT_EQ(Feet(c), Vector3(4, 10, 4));
    EXPECT_EQ(c._verticalVelocity, 0.0f);
    EXPECT_EQ(c.LastMoveDir, Vector3());
    EXPECT_EQ(c.LastMoveSpeed, 0.0f);
    c.LoadPosition_AtFinishUpdate();
    Step();
    EXPECT_FALSE(c.TestValue_IsLoad);
    EXPECT_NEAR(Feet(c).y, 0.08f, 1e-3f);
    EXPECT_NEAR(Feet(c).x, 0.0f, 1e-3f);
}

TEST_F(DevelopmentTest, TheKeysSaveLoadJumpToTheCourseAndSwitchTheKeyboardMode) {
    ThirdPersonController& c = Standing();
    eng::InputState& in = W().world().GetInput();
    // InputKeyboard is called once for each press, as M is a switch and a second call would undo
    // the first. The release with its own step makes the next press of the same key a new one.
    auto press = [&](eng::KeyCode key) {
        in.KeyDown(key);
        Step();
        c.InputKeyboard();
        in.KeyUp(key);
        Step();
    };
    press(eng::KeyCode::T);
    const Vector3 saved = c.TemporarySavePoint;
    EXPECT_EQ(saved, Feet(c));
    press(eng::KeyCode::Alpha3);
    // At z = 130 the character is past the ground, which ends at 50, so its height is not checked.
    EXPECT_NEAR(Feet(c).x, 19.0f, 1e-3f);
    EXPECT_NEAR(Feet(c).z, 130.0f, 1e-3f);
    press(eng::KeyCode::R);
    EXPECT_NEAR((Feet(c) - saved).Magnitude(), 0.0f, 0.05f);
    press(eng::KeyCode::M);
    EXPECT_TRUE(c.useKeyboard);
    EXPECT_EQ(in.LockState(), eng::CursorLockMode::Locked);
    press(eng::KeyCode::M);
    EXPECT_FALSE(c.useKeyboard);
    EXPECT_EQ(in.LockState(), eng::CursorLockMode::None);
}

TEST_F(DevelopmentTest, ResettingTheRecordsNeedsTheSaveAndScreenManagers) {
    ThirdPersonController& c = Standing();
    c.ResetData();
    EXPECT_EQ(TestWorld::ErrorsContaining("records reset needs"), 1u);
    // Made only now, so the error above comes from its absence alone; the screen manager was there
    // from Standing. The values are above zero so that the reset shows.
    GameDataManager& data = Data();
    data.TierLevel(3);
    data.BestHeight(40);
    data.BestTime(12);
    c.ResetData();
    EXPECT_EQ(data.TierLevel(), 0);
    EXPECT_EQ(data.BestHeight(), 0);
    EXPECT_EQ(data.BestTime(), 0.0f);
}

} // namespace
} // namespace player_test
