/*
 * Checks four smaller player parts: the idle behaviour that picks random variants, the timed stop
 * of a camera shake, the ball-shaped prototype player and the following camera. The idle, noise
 * and prototype tests have fixtures that wire up the objects, while the camera tests use
 * PlayerTest directly. Tests change a field or input, step the world and read back the result.
 * Several choose their own frame length, because the outcome depends on landing just before or
 * just after a moment.
 */
#include "engine/camera/CameraNoise.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Time.h"
#include "game/player/Player.h"
#include "game/player/PlayerCamera.h"
#include "game/player/VirtualCameraNoiseAutoStop.h"
#include "tests/game/PlayerRig.h"

#include <set>

namespace player_test {
namespace {

// An idle state with the behaviour and a walk. A state without a clip runs passes of one second; at speed 0.7
// five seconds are not a whole number of passes, so that a variant after the first does not start in the
// last 2 % of a pass, where the same step would end it unseen.
constexpr const char* IdleJson = R"({"asset": "AnimatorController", "DefaultState": "Idle",
  "Parameters": [{"Name": "Velocity", "Type": "Float"}, {"Name": "RandomIdle", "Type": "Float"}],
  "States": [
    {"Name": "Idle", "Speed": 0.7, "Behaviours": ["PlayerIdleBehaviour"], "Transitions": [
      {"To": "Walk", "Duration": 0, "Conditions": [{"Parameter": "Velocity", "Mode": "Greater", "Threshold": 0.1}]}]},
    {"Name": "Walk", "Transitions": [
      {"To": "Idle", "Duration": 0, "Conditions": [{"Parameter": "Velocity", "Mode": "Less", "Threshold": 0.1}]}]}]})";

class IdleTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The text must be registered under this name before Load can find it by the same name
        // below.
        W().content().LoadFromText("Anim/Test/Idle", IdleJson);
        auto& a = W().world().CreateObject("Hero").AddComponent<eng::Animator>();
        a.Controller = W().content().Load<eng::AnimatorController>("Anim/Test/Idle");
        anim = &a;
    }
    // Frames of 1/64 s add up to whole seconds exactly, and one of them falls in the last 2 % of a pass.
    void Seconds(float s) { W().StepFrames(static_cast<int>(s * 64.0f), 1.0 / 64.0); }
    float Random() { return anim->GetFloat("RandomIdle"); }
    eng::Animator* anim = nullptr;
};

TEST_F(IdleTest, FiveSecondsOfPlainIdleStartAVariantThatEndsWithItsLoop) {
    Seconds(4.9375f);
    EXPECT_EQ(Random(), 0.0f);
    // Completes 5 s, which is 3.5 passes. The variant starts in the middle of a pass and has half
    // a pass, about 0.71 s, to run.
    Seconds(0.0625f);
    EXPECT_TRUE(Random() == 1.0f || Random() == 2.0f) << Random();
    Seconds(0.5f);
    EXPECT_NE(Random(), 0.0f) << "the variant plays to the end of the pass";
    // At 5.75 s the state has done 4.025 passes, so the closing window of the fourth has gone by
    // and the variant is over.
    Seconds(0.25f);
    EXPECT_EQ(Random(), 0.0f);
    // The total is now 10.5 s, but only about 4.8 s since the reset, so the next variant is not
    // due yet.
    Seconds(4.75f);
    EXPECT_EQ(Random(), 0.0f) << "a new count from the reset";
}

TEST_F(IdleTest, LeavingTheIdleResetsTheCountSoAVariantNeedsFiveUnbrokenSeconds) {
    Seconds(4);
    anim->SetFloat("Velocity", 1);
    Seconds(1);
    anim->SetFloat("Velocity", 0);
    // Eight seconds of idling in total, but only four since the return. A count that survived the
    // walk would already have started a variant.
    Seconds(4);
    EXPECT_EQ(Random(), 0.0f);
    Seconds(1.0625f);
    EXPECT_NE(Random(), 0.0f);
    anim->SetFloat("Velocity", 1);
    Seconds(0.125f);
    EXPECT_EQ(Random(), 0.0f) << "the exit resets the variant too";
}

TEST_F(IdleTest, OnlyThePlainIdleAndTheTwoVariantsAreEverAskedFor) {
    std::set<float> seen;
    // 200 s hold about 35 variants at some 5.7 s each, enough for both values to turn up. Sampling
    // every frame would also catch a value in between, such as a blend.
    for (int i = 0; i < 64 * 200; ++i) {
        W().StepFrames(1, 1.0 / 64.0);
        seen.insert(Random());
    }
    EXPECT_EQ(seen, (std::set<float>{0.0f, 1.0f, 2.0f}));
}

class NoiseTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        eng::GameObject& cam = W().world().CreateObject("Cam");
        noise = &cam.AddComponent<eng::CameraNoise>();
        camera = &cam.AddComponent<eng::VirtualCamera>();
        holder = &W().world().CreateObject("Stopper");
        // Switched off before the component is added, so that its enable step waits until the
        // camera reference is set and a test activates the object.
        holder->SetActive(false);
        stopper = &holder->AddComponent<VirtualCameraNoiseAutoStop>();
        stopper->VirtualCamera = camera;
    }
    eng::CameraNoise* noise = nullptr;
    eng::VirtualCamera* camera = nullptr;
    eng::GameObject* holder = nullptr;
    VirtualCameraNoiseAutoStop* stopper = nullptr;
};

TEST_F(NoiseTest, TheShakeStopsHalfASecondAfterEachEnable) {
    holder->SetActive(true);
    W().StepFrames(4, 0.1);
    EXPECT_EQ(noise->AmplitudeGain, 1.0f);
    W().StepFrames(1, 0.1);
    EXPECT_EQ(noise->AmplitudeGain, 0.0f);
    EXPECT_EQ(noise->FrequencyGain, 0.0f);

    // The stop left both gains at zero; they are raised again so that a second stop can be seen.
    noise->AmplitudeGain = noise->FrequencyGain = 1;
    holder->SetActive(false);
    holder->SetActive(true);
    W().StepFrames(3, 0.1);
    holder->SetActive(false); // off and on again within the delay restarts it
    holder->SetActive(true);
    // 0.7 s after the first enable but only 0.4 s after the last. A countdown left over from the
    // first would have zeroed the gain by now.
    W().StepFrames(4, 0.1);
    EXPECT_EQ(noise->AmplitudeGain, 1.0f);
    W().StepFrames(1, 0.1);
    EXPECT_EQ(noise->AmplitudeGain, 0.0f);
}

TEST_F(NoiseTest, ACameraWithoutANoiseStageIsReportedAndNoCameraIsNoWork) {
    W().world().DestroyImmediate(*noise);
    holder->SetActive(true);
    // Six frames of 0.1 s go past the half-second delay, when the missing stage is noticed.
    W().StepFrames(6, 0.1);
    EXPECT_EQ(TestWorld::ErrorsContaining("has no noise stage"), 1u);
    holder->SetActive(false);
    stopper->VirtualCamera = nullptr;
    holder->SetActive(true);
    W().StepFrames(6, 0.1);
    // The count covers the whole test, so it staying at 1 means that the run without a camera
    // added no line.
    EXPECT_EQ(TestWorld::ErrorsContaining("has no noise stage"), 1u);
}

class PrototypeTest : public PlayerTest {
protected:
    // A ball of radius 0.5 on the "Ground" layer's floor, its feet at the object's centre minus 0.5.
    Player& Ball(Vector3 centre, bool gravity) {
        Ground();
        joystick = &W().world().CreateObject("Stick").AddComponent<Joystick>();
        eng::GameObject& rig = W().world().CreateObject("CamRig");
        eng::GameObject& go = W().world().CreateObject("Ball");
        go.GetTransform().Position(centre);
        go.AddComponent<eng::SphereCollider>().Radius(0.5f);
        body = &go.AddComponent<eng::Rigidbody>();
        body->UseGravity(gravity);
        Player& p = go.AddComponent<Player>();
        p.Rigid = body;
        p.MyJoystick = joystick;
        p.CamParentTrans = &rig.GetTransform();
        p.BodyTrans = &Child(go, "Body").GetTransform();
        eng::GameObject& foot = Child(go, "Foot");
        foot.GetTransform().LocalPosition({0, -0.5f, 0});
        p.FootTrans = &foot.GetTransform();
        return p;
    }
    Joystick* joystick = nullptr;
    eng::Rigidbody* body = nullptr;
};

TEST_F(PrototypeTest, AJumpIsARunOfShrinkingImpulsesThatEnds) {
    Player& p = Ball({0, 0.5f, 0}, false);
    Step(2);
    EXPECT_FALSE(p.IsJump) << "the probe found the floor";
    p.Jump();
    EXPECT_TRUE(p.IsChargingJump);
    // IsJump also works as the airborne flag: the probe clears it on the floor, and in the next
    // test it is set with no jump made.
    EXPECT_TRUE(p.IsJump);
    Step(120);
    // 1 + 0.4 + 0.16 + ... down to the last impulse of at least one percent.
    EXPECT_NEAR(body->Velocity().y, 1.0f + 0.4f + 0.16f + 0.064f + 0.0256f + 0.01024f, 1e-3f);
    EXPECT_FALSE(p.IsChargingJump) << "the routine ended";
    const float v = body->Velocity().y;
    p.Jump(); // airborne: nothing
    Step(30);
    EXPECT_NEAR(body->Velocity().y, v, 1e-4f);
}

TEST_F(PrototypeTest, TheJoystickPushesRelativeToTheRigAtAFifthInTheAir) {
    Player& p = Ball({0, 30, 0}, false);
    Step(2);
    EXPECT_TRUE(p.IsJump);
    p.CamParentTrans->EulerAngles({30, 90, 0}); // the rig's tilt does not count
    joystick->input = {0, 1};
    Step(60);
    // One second at a fifth of the push gives 0.2. If the rig's 30 degree tilt counted, x would
    // shrink to 0.2 * cos 30 = 0.17 and fail.
    EXPECT_NEAR(body->Velocity().x, 1.0f * 0.2f, 1e-3f);
    EXPECT_NEAR(body->Velocity().z, 0.0f, 1e-4f);
    EXPECT_NEAR((p.BodyTrans->Forward() - Vector3(1, 0, 0)).Magnitude(), 0.0f, 1e-3f);
}

TEST_F(PrototypeTest, ARestingContactLogsItsNormal) {
    // Starts 0.1 above its resting height, so that gravity brings it into contact with the flat
    // floor, whose normal is straight up.
    Ball({0, 0.6f, 0}, true);
    Step(60);
    EXPECT_GE(eng::Log::CountContaining("(0.00, 1.00, 0.00)", eng::LogLevel::Info), 1u);
}

using FollowTest = PlayerTest;

TEST_F(FollowTest, TheCameraClosesAFixedShareOfTheGapEachFrameWhateverItsLength) {
    eng::GameObject& target = W().world().CreateObject("Target");
    PlayerCamera& cam = W().world().CreateObject("Cam").AddComponent<PlayerCamera>();
    cam.PlayerTrans = &target.GetTransform();
    Step();
    // The first frame puts the camera at its full offset. Easing from the origin would have
    // brought y to only 15 * 0.02 = 0.3.
    EXPECT_EQ(cam.GetTransform().Position(), Vector3(0, 15, -3.5f));
    for (double dt : {1.0 / 60.0, 1.0 / 15.0}) {
        cam.GetTransform().Position({0, 15, -3.5f});
        target.GetTransform().Position({10, 0, 0});
        W().StepFrames(1, dt);
        // A share of 2 % of the 10 unit gap is 0.2 for both frame lengths. The follow speed
        // therefore depends on the frame rate; scaling by time would move four times as far in the
        // longer frame.
        EXPECT_NEAR(cam.GetTransform().Position().x, 0.2f, 1e-4f) << dt;
    }
    cam.PlayerTrans = nullptr;
    const Vector3 at = cam.GetTransform().Position();
    Step(10);
    EXPECT_EQ(cam.GetTransform().Position(), at);
}

TEST_F(FollowTest, TheFailShakeRunsInRealTimeAndCallsBack) {
    PlayerCamera& cam = W().world().CreateObject("Cam").AddComponent<PlayerCamera>();
    Step();
    int ended = 0;
    cam.ShakeOnFail([&] { ++ended; });
    // The amounts differ so that the total tells who called back: 10 is the second alone, 11 would
    // be both.
    cam.ShakeOnFail([&] { ended += 10; }); // ends the first one without its callback
    eng::Time::TimeScale(0);
    // 45 frames are 0.75 s and the next 6 reach 0.85 s, so the shake ends between them although
    // game time stands still.
    W().StepFrames(45, 1.0 / 60.0);
    EXPECT_EQ(ended, 0);
    W().StepFrames(6, 1.0 / 60.0);
    EXPECT_EQ(ended, 10);
    // A shake without a callback must run past its end without trying to call an empty function.
    cam.ShakeOnFail();
    W().StepFrames(60, 1.0 / 60.0);
}

} // namespace
} // namespace player_test
