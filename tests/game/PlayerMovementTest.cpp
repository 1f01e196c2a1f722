/*
 * Checks how the third person controller falls, walks, jumps, slides and drives its animator and
 * smoke. A test builds a character with Standing, or with Character after its own ground, screens
 * and camera, sets the stick input or public fields, advances with Step and compares positions and
 * velocities. The tables of walks, air pushes, jumps and ceilings call Fresh before every case, so
 * no speed, timer or ground leaks into the next one. Expected values follow from 60 frames a
 * second, a walk of 2 units and gravity of 15 per second.
 */
#include "engine/physics/ControllerColliderHit.h"
#include "engine/scene/Time.h"
#include "tests/game/PlayerRig.h"

#include <cmath>

namespace player_test {
namespace {

using MovementTest = PlayerTest;

// The small downward speed keeps pressing the character onto the floor. It is also the starting
// value in the jump sums below, where a tap gives -2 + 8 = 6.
TEST_F(MovementTest, OnTheGroundTheFallIsHeldAtMinusTwo) {
    ThirdPersonController& c = Standing();
    Step(30);
    EXPECT_TRUE(c.Grounded);
    EXPECT_FLOAT_EQ(c._verticalVelocity, -2.0f);
    EXPECT_NEAR(Feet(c).y, 0.08f, 0.01f) << "a skin above the ground";
    EXPECT_TRUE(Anim(c).GetBool("OnGround"));
}

TEST_F(MovementTest, AFallAcceleratesWithoutLimitAndStillLandsOnAThinFloor) {
    Ground({0, -0.1f, 0}, {20, 0.2f, 20});
    Screens();
    MainCam();
    ThirdPersonController& c = Character({0, 3000, 0});
    c.SetPlayerState(ePlayerState::Alive);
    // After these 10 s the character has fallen about 770 units and moves at about 152. The
    // remaining 2230 take some 9.9 s more, so the 900 frames that follow are enough to land.
    Step(600);
    // 10 s of fall: the first frame starts at -2, then -15 per second, far past the 53 of a rise.
    EXPECT_NEAR(c._verticalVelocity, -2.0f - 15.0f * 599.0f / 60.0f, 0.05f);
    EXPECT_FALSE(Anim(c).GetBool("OnGround"));
    Step(900); // about 5 units a frame at the floor, which is 0.2 thick
    EXPECT_TRUE(c.Grounded);
    EXPECT_NEAR(Feet(c).y, 0.08f, 0.01f);
}

TEST_F(MovementTest, WalkingFollowsTheCameraAndTurnsTheBody) {
    struct Case {
        Vector2 input;
        float cameraYaw;
        Vector3 perSecond;
        float bodyYaw;
    };
    // With the camera at yaw 90, forward is +x and stick left is +z. Half a stick gives half the
    // speed, 0.5 * 2 = 1.
    for (const Case& k : {Case{{0, 1}, 0, {0, 0, 2}, 0}, Case{{0, 1}, 90, {2, 0, 0}, 90},
                          Case{{0.5f, 0}, 0, {1, 0, 0}, 90}, Case{{-1, 0}, 90, {0, 0, 2}, 0}}) {
        Fresh();
        ThirdPersonController& c = Standing(k.cameraYaw);
        c.BodyTrans->EulerAngles({0, k.bodyYaw > 45 ? 0.0f : 90.0f, 0}); // always a turn to make
        const Vector3 from = Feet(c);
        stick->input = k.input;
        // One second, so the distance moved can be compared directly with perSecond.
        Step(60);
        const Vector3 moved = Feet(c) - from;
        EXPECT_NEAR(moved.x, k.perSecond.x, 0.08f) << k.input << " yaw " << k.cameraYaw;
        EXPECT_NEAR(moved.z, k.perSecond.z, 0.08f) << k.input << " yaw " << k.cameraYaw;
        EXPECT_NEAR(std::fmod(c.BodyTrans->EulerAngles().y + 360.0f, 360.0f),
                    std::fmod(k.bodyYaw + 360, 360.0f), 1.0f);
        // The animator gets the size of the input, not the speed in units: half a stick sends 0.5
        // while the body covers 1 unit a second.
        EXPECT_FLOAT_EQ(Anim(c).GetFloat("Velocity"), k.input.Magnitude());
        EXPECT_FLOAT_EQ(Anim(c).GetFloat("WalkSpeed"), k.input.Magnitude());
    }
}

TEST_F(MovementTest, AtRestTheBodyKeepsItsYawAndWaitingPlayFreezesInput) {
    ThirdPersonController& c = Standing();
    c.BodyTrans->EulerAngles({0, 33, 0});
    Step(20);
    EXPECT_NEAR(c.BodyTrans->EulerAngles().y, 33.0f, 1e-3f);
    stick->input = {0, 1};
    // The stick stays pushed forward. The flag has to make the controller treat it as zero, both
    // for the movement and for the animator's value.
    c.IsWaitPlaying = true;
    const Vector3 from = Feet(c);
    Step(30);
    EXPECT_NEAR((Feet(c) - from).z, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Anim(c).GetFloat("Velocity"), 0.0f);
}

TEST_F(MovementTest, KeyboardWalkingIsAlwaysAtFullSpeed) {
    ThirdPersonController& c = Standing();
    c.useKeyboard = true;
    stick->input = {0, 0.1f}; // ignored in keyboard mode
    W().world().GetInput().KeyDown(eng::KeyCode::W);
    W().world().GetInput().KeyDown(eng::KeyCode::D);
    const Vector3 from = Feet(c);
    Step(60);
    const Vector3 moved = Feet(c) - from;
    // Two keys give a diagonal of length 2, so each axis gets 2 / sqrt(2) = 1.41. Without
    // normalising, each would get 2; using the stick's 0.1 would give about 0.2.
    EXPECT_NEAR(moved.x, std::sqrt(2.0f), 0.08f);
    EXPECT_NEAR(moved.z, std::sqrt(2.0f), 0.08f);
}

TEST_F(MovementTest, InTheAirTheTakeOffSpeedCarriesAndAnyInputSteersAtAFifth) {
    for (float push : {1.0f, 0.1f}) {
        Fresh();
        stick = &Screens();
        MainCam();
        // High enough that 30 frames of falling cannot reach a floor, which would end the air
        // rules.
        ThirdPersonController& c = Character({0, 500, 0});
        c.SetPlayerState(ePlayerState::Alive);
        // Stands in for a take-off at full walking speed along x. Over 0.5 s that carries 2 * 0.5
        // = 1 unit, while steering adds 2 * 0.2 * 0.5 = 0.2 along z.
        c.LastMoveDir = {1, 0, 0};
        c.LastMoveSpeed = 2;
        stick->input = {0, push};
        const Vector3 from = Feet(c);
        Step(30);
        const Vector3 moved = Feet(c) - from;
        EXPECT_NEAR(moved.x, 1.0f, 1e-3f) << push;
        EXPECT_NEAR(moved.z, 2.0f * 0.2f * 0.5f, 1e-3f) << "full and slight input steer alike: " << push;
        EXPECT_FALSE(c.Grounded);
    }
}

// Jumps measured without gravity, so that the vertical velocity is the sum of the boosts after the
// grounded -2.
TEST_F(MovementTest, HoldingTheButtonAddsShrinkingBoostsUntilItIsReleased) {
    struct Case {
        int heldFrames; // from the press; 6 frames are 0.1 s
        float velocity;
    };
    // Boosts come at 0.1, 0.2 and 0.3 s and shrink to 0.3 of the one before: 8, 2.4, 0.72. Held
    // for 15 frames, 0.25 s, the jump gets two: -2 + 8 + 2.4 = 8.4. Releasing before 0.1 s still
    // gives the first. Held for long, the sum nears 8 / (1 - 0.3) = 8 / 0.7.
    for (const Case& k :
         {Case{0, 6.0f}, Case{9, 6.0f}, Case{15, 8.4f}, Case{21, 9.12f}, Case{240, -2.0f + 8.0f / 0.7f}}) {
        Fresh();
        ThirdPersonController& c = Standing();
        c.Gravity = 0;
        // Set before OnJump, so that the case with 0 frames is a button already released when the
        // delay ends.
        c.IsJumpBtnTouch = k.heldFrames > 0;
        c.OnJump();
        EXPECT_TRUE(c.IsWaitJump);
        EXPECT_TRUE(Anim(c).IsTriggerSet("Jump"));
        Step(k.heldFrames);
        c.IsJumpBtnTouch = false;
        // Half a second after the release, time for the boost routine to notice it and reset the
        // trigger.
        Step(30);
        EXPECT_NEAR(c._verticalVelocity, k.velocity, 1e-3f) << "held " << k.heldFrames;
        EXPECT_FALSE(Anim(c).IsTriggerSet("Jump")) << "reset when the boosts end";
    }
}

TEST_F(MovementTest, TheJumpStandsStillThroughItsDelay) {
    ThirdPersonController& c = Standing();
    stick->input = {0, 1};
    // Walks first, so there is a horizontal speed that the delay has to hold back.
    Step(10);
    c.OnJump();
    const Vector3 at = Feet(c);
    Step(5); // under the 0.1 s delay
    EXPECT_TRUE(c.IsWaitJump);
    // Exact equality: neither the walk nor the fall may move the body during the delay.
    EXPECT_EQ(Feet(c), at);
    Step(2);
    EXPECT_FALSE(c.IsWaitJump);
    EXPECT_GT(Feet(c).y, at.y);
    EXPECT_GT(Feet(c).z, at.z);
}

TEST_F(MovementTest, APressIsRefusedInTheDelayInTheAirInTheCoolTimeAndWhileSliding) {
    ThirdPersonController& c = Standing();
    const float start = Feet(c).y;
    c.OnJump();
    // Three frames are 0.05 s, half the delay. If the second press were accepted, it would start a
    // second run of boosts and raise the peak measured below.
    Step(3);
    c.OnJump(); // in the delay
    Step(12);
    EXPECT_FALSE(c.Grounded);
    c.OnJump(); // in the air
    EXPECT_FALSE(c.IsWaitJump);
    // A tap lands after about 0.7 s, inside the 1 s cool time: the ground check still says no ground.
    float peak = start;
    // Ends when the feet are back near the start while moving down; the sign of the velocity keeps
    // the rise from ending it. At 15 frames after the press the body is still climbing, so the
    // peak is not missed. The limit of 120 stops a character that never lands.
    for (int i = 0; i < 120 && !(Feet(c).y < start + 0.01f && c._verticalVelocity < 0); ++i) {
        Step();
        peak = std::max(peak, Feet(c).y);
    }
    // Five frames of the delay take 15 * 5 / 60 = 1.25 off the -2, hence -3.25. The boost leaves
    // 4.75 upwards, and 4.75 squared / 30 is 0.75, a little less in whole frames.
    EXPECT_NEAR(peak - start, 0.71f, 0.03f) << "one boost of 8 on the -3.25 that the delay left";
    EXPECT_NEAR(c.testValue_CurrJumpHeight, peak - start, 1e-3f);
    Step(3);
    EXPECT_TRUE(c.IsJumpCoolTime);
    c.OnJump();
    EXPECT_FALSE(c.IsWaitJump) << "cool time";
    Step(30);
    EXPECT_FALSE(c.IsJumpCoolTime);
    EXPECT_TRUE(c.Grounded);
    // Written by hand and followed by the press without a Step, because a controller update on
    // this flat floor would clear it again.
    c.slopeSlideVelocity = {0, -1, 0};
    c.OnJump();
    EXPECT_FALSE(c.IsWaitJump) << "sliding";
    c.slopeSlideVelocity = {};
    c.OnJump();
    EXPECT_TRUE(c.IsWaitJump) << "on flat ground after the cool time";
}

TEST_F(MovementTest, TheHeadSphereStopsTheRiseUnderACeilingAndAtTheDefaultOffsetAlways) {
    struct Case {
        float headOffset;
        bool ceiling;
        float lowest, highest; // of the peak rise
    };
    // The tap's free rise is about 0.71; the ceiling's underside is 0.3 above the head.
    for (const Case& k : {Case{TemplateHeadOffset, false, 0.65f, 0.78f},
                          Case{TemplateHeadOffset, true, 0.1f, 0.3f}, Case{-0.14f, false, -0.01f, 0.08f}}) {
        Fresh();
        if (k.ceiling)
            eng::test::MakeBox(W(), "Ceiling", {0, 2.88f, 0}, {10, 1, 10}).Layer(GroundLayer);
        ThirdPersonController& c = Standing();
        c.HeadOffset = k.headOffset;
        const float start = Feet(c).y;
        c.OnJump();
        float peak = start;
        bool stopped = false;
        for (int i = 0; i < 60; ++i) {
            const float before = c._verticalVelocity;
            Step();
            peak = std::max(peak, Feet(c).y);
            // Recognises a cut rise. Gravity takes 0.25 a frame, so a free rise passing 0.5 still
            // has a positive speed on the next frame. Falling from above 0.5 to zero or just below
            // in a single frame needs the head check.
            stopped = stopped || (before > 0.5f && c._verticalVelocity <= 0 && c._verticalVelocity > -1);
        }
        EXPECT_GE(peak - start, k.lowest) << k.headOffset << " ceiling " << k.ceiling;
        EXPECT_LE(peak - start, k.highest) << k.headOffset << " ceiling " << k.ceiling;
        // The offset of -0.14 stops the rise even without a ceiling, while the template's offset
        // stops it only under one.
        EXPECT_EQ(stopped, k.ceiling || k.headOffset > -1) << k.headOffset;
    }
}

TEST_F(MovementTest, TheSlopeStepTakesTheLastHitAndProjectsTheFallOntoASteepFace) {
    ThirdPersonController& c = Standing();
    eng::GameObject& wall = eng::test::MakeBox(W(), "Face", {5, 0, 0}, {1, 1, 1});
    // Makes a contact with any wanted normal. The box merely supplies a collider; its real faces
    // play no part in the result.
    auto hit = [&](float degrees) {
        const Vector3 n = eng::Quaternion::AngleAxis(degrees, Vector3::Forward()) * Vector3::Up();
        return eng::ControllerColliderHit(*c._controller, *wall.GetComponent<eng::BoxCollider>(), {}, n, {},
                                          0);
    };
    struct Case {
        float degrees;
        bool grounded;
        bool slides;
    };
    // The limit lies at 45 degrees, so 44.9 and 45.01 are on either side of it. A steep face in
    // the air gives no slide.
    for (const Case& k : {Case{30, true, false}, Case{44.9f, true, false}, Case{45.01f, true, true},
                          Case{60, true, true}, Case{60, false, false}}) {
        c.Grounded = k.grounded;
        c.SetSlopeSlideVelocity(hit(k.degrees));
        if (!k.slides) {
            EXPECT_EQ(c.slopeSlideVelocity, Vector3()) << k.degrees;
            continue;
        }
        const Vector3 n = eng::Quaternion::AngleAxis(k.degrees, Vector3::Forward()) * Vector3::Up();
        // Takes the part along the normal out of a downward 10. At 60 degrees the dot product is
        // -5, leaving a vector of length 8.66 with y = -7.5.
        const Vector3 expected = Vector3(0, -10, 0) - n * Vector3::Dot(Vector3(0, -10, 0), n);
        EXPECT_NEAR((c.slopeSlideVelocity - expected).Magnitude(), 0.0f, 1e-4f) << k.degrees;
        EXPECT_LT(c.slopeSlideVelocity.y, 0.0f);
        EXPECT_NEAR(Vector3::Dot(c.slopeSlideVelocity, n), 0.0f, 1e-4f) << "along the face";
    }
    c.Grounded = true;
    c.SetSlopeSlideVelocity(hit(60));
    // A gentle contact after a steep one wipes the slide instead of being ignored, so the order of
    // contacts within a move matters.
    c.SetSlopeSlideVelocity(hit(10));
    EXPECT_EQ(c.slopeSlideVelocity, Vector3()) << "the last hit decides";
}

TEST_F(MovementTest, ACharacterOnATooSteepFaceSlidesDownItIgnoringInputAndLandsOnTheFloor) {
    Ground();
    eng::test::MakeRamp(W(), 50, 2).Layer(GroundLayer); // rises towards +x from x = 2
    stick = &Screens();
    MainCam();
    ThirdPersonController& c = Character({5, 4.5f, 0}); // above the face, whose surface is at 3.6 there
    // The ground sphere has to reach a face this steep past the capsule's round bottom and its skin.
    c.GroundedRadius = 0.5f;
    c.SetPlayerState(ePlayerState::Alive);
    stick->input = {1, 0}; // walking up the face
    bool slid = false;
    for (int i = 0; i < 60 && !slid; ++i) {
        Step();
        // A squared length above 1 is a real slide, not a rounding remainder.
        slid = c.slopeSlideVelocity.SqrMagnitude() > 1;
    }
    ASSERT_TRUE(slid);
    EXPECT_LT(c.slopeSlideVelocity.x, 0.0f) << "down the face, away from the walk";
    c.OnJump();
    EXPECT_FALSE(c.IsWaitJump);
    Step(120);
    EXPECT_LT(Feet(c).x, 2.0f);
    EXPECT_NEAR(Feet(c).y, 0.08f, 0.02f);
    // The stick still pushes towards the ramp. Releasing it leaves the floor as the last contact,
    // which is what clears the slide.
    stick->input = {};
    Step(5);
    EXPECT_EQ(c.slopeSlideVelocity, Vector3()) << "the flat floor clears the slide";
}

TEST_F(MovementTest, RunSmokeLoopsWhileRunningOnTheGround) {
    ThirdPersonController& c = Standing();
    eng::ParticleSystem& smoke = *c.Effect_RunSmoke;
    // The smoke threshold lies between 0.4 and 0.9. The first push walks without smoke and so
    // shows that movement alone does not start it.
    stick->input = {0, 0.4f};
    Step(3);
    EXPECT_FALSE(smoke.IsPlaying());
    stick->input = {0, 0.9f};
    Step(3);
    EXPECT_TRUE(smoke.IsPlaying());
    EXPECT_TRUE(smoke.Looping);
    stick->input = {0, 0.3f};
    Step(1);
    // Only looping is switched off, so particles already in the air can fade instead of vanishing.
    EXPECT_FALSE(smoke.Looping) << "the running cycle ends by itself";
}

} // namespace
} // namespace player_test
