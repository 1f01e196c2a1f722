/*
 * Steps small worlds for a set number of frames and compares bodies with the motion that simple
 * mechanics predicts, at 60 frames to the second. Each test owns its TestWorld, and Recorder
 * components log the contacts where those matter. Together the tests cover gravity, rolling,
 * forces, kinematic bodies and how a Rigidbody depends on an enabled collider to move anything.
 * Tolerances leave room for stepping error, so a change to the frame step can break them.
 */
#include "engine/physics/Physics.h"
#include "tests/engine/physics/Recorder.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

// The radius is 0.5, so a ball resting on the ground has its centre at y = 0.5, the height several
// tests expect. The collider is added before the body.
Rigidbody& MakeBall(TestWorld& tw, Vector3 position, float mass = 1.0f, std::string name = "Ball") {
    GameObject& go = MakeSphere(tw, std::move(name), position, 0.5f, false);
    auto& body = go.AddComponent<Rigidbody>();
    body.Mass(mass);
    return body;
}

TEST(RigidbodyTest, FallsUnderGravityAndComesToRestOnTheGround) {
    TestWorld tw;
    GameObject& ground = MakeGround(tw);
    // The ground has no Rigidbody, yet it must be told of the contact as well.
    auto& groundLog = ground.AddComponent<Recorder>();
    Rigidbody& ball = MakeBall(tw, {0, 5, 0});
    auto& ballLog = ball.GetGameObject().AddComponent<Recorder>();
    tw.StepFrames(30); // 0.5 s: a free fall of 1.2 units
    // Half of 9.81 times 0.5 squared is about 1.23, so the ball should be near y = 3.77, still
    // clear of the ground.
    EXPECT_NEAR(ball.GetTransform().Position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_NEAR(ball.Velocity().y, -9.81f * 0.5f, 0.2f);
    EXPECT_EQ(ballLog.Count("CollisionEnter"), 0);
    // The ball has 4.5 units to fall, which takes about 0.96 s. Of the 3 s stepped in total,
    // roughly 120 frames remain in contact, well over the 60 CollisionStay calls asked for.
    tw.StepFrames(150);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.03f);
    EXPECT_EQ(ballLog.Count("CollisionEnter"), 1) << "resting contact does not flicker";
    EXPECT_EQ(groundLog.Count("CollisionEnter"), 1);
    EXPECT_GT(ballLog.Count("CollisionStay"), 60);
    EXPECT_EQ(ballLog.Count("CollisionExit"), 0);
    EXPECT_LT(Vector3::Angle(ballLog.Of("CollisionEnter")[0].normal, Vector3::Up()), 0.5f);
}

TEST(RigidbodyTest, SphereRollsDownASlope) {
    TestWorld tw;
    MakeGround(tw);
    GameObject& ramp = MakeRamp(tw, 20, -4);
    const Quaternion tilt = ramp.GetTransform().Rotation();
    const Vector3 up = tilt * Vector3::Up();
    // The ramp rises towards +x, so its own left points down the slope.
    const Vector3 downhill = tilt * Vector3::Left();
    // On the slope, 4 units up it from its foot.
    const Vector3 start = Vector3(-4, 0, 0) - downhill * 4.0f + up * 0.5f;
    Rigidbody& ball = MakeBall(tw, start);
    const Quaternion before = ball.GetTransform().Rotation();
    // A solid sphere rolling without slipping gains 5/7 of g times sin 20°, about 2.4 units/s². In
    // one second that is some 1.2 units, well short of the foot 4 units away.
    tw.StepFrames(60);
    const Vector3 moved = ball.GetTransform().Position() - start;
    EXPECT_GT(Vector3::Dot(moved, downhill), 0.8f) << "it went down the slope";
    EXPECT_NEAR(Vector3::Dot(moved, up), 0.0f, 0.05f) << "on its surface";
    EXPECT_LT(ball.GetTransform().Position().y, start.y);
    // Rolling, not sliding: the spin matches the speed over the radius.
    const float speed = ball.Velocity().Magnitude();
    EXPECT_GT(speed, 0.5f);
    EXPECT_NEAR(ball.AngularVelocity().Magnitude() * 0.5f, speed, 0.15f * speed);
    EXPECT_FALSE(ball.GetTransform().Rotation() == before) << "the pose written back turns with it";
}

TEST(RigidbodyTest, ImpulseAndVelocityChange) {
    struct Case {
        float mass;
        ForceMode mode;
        Vector3 push;
        Vector3 velocity;
    };
    for (const Case c : {Case{2, ForceMode::Impulse, {4, 0, 0}, {2, 0, 0}},
                         Case{2, ForceMode::VelocityChange, {4, 0, 0}, {4, 0, 0}},
                         Case{0.5f, ForceMode::Impulse, {0, 1, 0}, {0, 2, 0}},
                         Case{0.5f, ForceMode::VelocityChange, {0, 1, 0}, {0, 1, 0}}}) {
        TestWorld tw;
        Rigidbody& ball = MakeBall(tw, {0, 10, 0}, c.mass);
        ball.UseGravity(false);
        ball.AddForce(c.push, c.mode);
        // Read before any frame is stepped: both modes must show in the velocity at once.
        EXPECT_EQ(ball.Velocity(), c.velocity) << c.mass;
        ball.AddForce(c.push, c.mode);
        EXPECT_EQ(ball.Velocity(), c.velocity * 2.0f) << "forces add up";
        tw.StepFrames(30);
        // Half a second at the doubled velocity, for example 4 units/s moving the first ball 2
        // units. The tight tolerance would expose any noticeable damping.
        EXPECT_LT(
            Vector3::Distance(ball.GetTransform().Position(), Vector3(0, 10, 0) + c.velocity * 2.0f * 0.5f),
            1e-4f)
            << c.mass;
    }
}

TEST(RigidbodyTest, ContinuousForceAndSetVelocity) {
    TestWorld tw;
    Rigidbody& ball = MakeBall(tw, {0, 10, 0}, 2);
    ball.UseGravity(false);
    ball.Velocity({0, 0, 3});
    for (int i = 0; i < 60; ++i) {
        // Added anew before each frame, and each push must count for one step. If pushes stayed in
        // force and piled up, the final x speed would be far above 1.
        ball.AddForce({2, 0, 0}); // 1 unit/s² on a mass of 2, over one second
        tw.StepFrames(1);
    }
    EXPECT_NEAR(ball.Velocity().x, 1.0f, 0.02f);
    EXPECT_NEAR(ball.Velocity().z, 3.0f, 1e-4f);
    EXPECT_NEAR(ball.GetTransform().Position().z, 3.0f, 0.02f);
}

TEST(RigidbodyTest, KinematicBodiesFollowTheirTransformAndIgnoreForces) {
    TestWorld tw;
    MakeGround(tw);
    Rigidbody& ball = MakeBall(tw, {0, 5, 0});
    ball.IsKinematic(true);
    // Would send a dynamic ball upwards; here it must have no effect, neither now nor once the
    // body turns dynamic again.
    ball.AddForce({0, 10, 0}, ForceMode::VelocityChange);
    tw.StepFrames(30);
    EXPECT_EQ(ball.GetTransform().Position(), (Vector3{0, 5, 0}));
    // With a radius of 0.5, a centre at 0.4 sinks the ball 0.1 into the ground, giving a contact
    // for the fresh log and an overlap to resolve later.
    ball.GetTransform().Position({3, 0.4f, 0});
    auto& log = ball.GetGameObject().AddComponent<Recorder>();
    tw.StepFrames(2);
    EXPECT_EQ(log.Count("CollisionEnter"), 1) << "a kinematic body touching the ground";
    ball.IsKinematic(false);
    tw.StepFrames(60);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.03f)
        << "a dynamic body again is pushed out and rests";
}

TEST(RigidbodyTest, BodyAddedBeforeItsColliderMovesIt) {
    TestWorld tw;
    GameObject& go = tw.world().CreateObject("Crate");
    go.GetTransform().Position({0, 10, 0});
    auto& body = go.AddComponent<Rigidbody>();
    // A body without a collider can still be queried and reads as standing still.
    EXPECT_EQ(body.Velocity(), Vector3::Zero()) << "nothing to move yet";
    auto& box = go.AddComponent<BoxCollider>();
    EXPECT_EQ(box.AttachedRigidbody(), &body);
    tw.StepFrames(30);
    // Half a second of free fall is about 1.23 units, which puts the crate near y = 8.77.
    EXPECT_LT(go.GetTransform().Position().y, 9.0f);
    body.Enabled(false);
    EXPECT_EQ(box.AttachedRigidbody(), nullptr);
    const Vector3 held = go.GetTransform().Position();
    tw.StepFrames(10);
    EXPECT_EQ(go.GetTransform().Position(), held) << "a switched-off body leaves a plain collider";
}

TEST(RigidbodyTest, TeleportAndSwitchingTheColliderOff) {
    TestWorld tw;
    MakeGround(tw);
    Rigidbody& ball = MakeBall(tw, {0, 5, 0});
    tw.StepFrames(10);
    // Moves a falling body through its transform; the simulation must continue from the new place
    // and not write the old pose back.
    ball.GetTransform().Position({20, 8, 0});
    tw.StepFrames(1);
    EXPECT_NEAR(ball.GetTransform().Position().x, 20.0f, 1e-3f);
    EXPECT_GT(ball.GetTransform().Position().y, 7.5f);
    auto& sphere = *ball.GetComponent<SphereCollider>();
    sphere.Enabled(false);
    EXPECT_EQ(ball.Velocity(), Vector3::Zero()) << "no collider, no body";
    const Vector3 held = ball.GetTransform().Position();
    tw.StepFrames(10);
    EXPECT_EQ(ball.GetTransform().Position(), held);
    // Enabling the collider again must give the Rigidbody something to move, so the fall resumes
    // from the held position.
    sphere.Enabled(true);
    tw.StepFrames(10);
    EXPECT_LT(ball.GetTransform().Position().y, held.y);
    ball.Mass(-1);
    // The mass error is looked for after a frame, whereas the bad force below is expected to be
    // reported by the call itself.
    tw.StepFrames(1);
    EXPECT_EQ(TestWorld::ErrorsContaining("the Rigidbody's Mass -1 is not positive"), 1u);
    ball.AddForce({NAN, 0, 0});
    EXPECT_EQ(TestWorld::ErrorsContaining("the force (nan, 0.00, 0.00) is not finite"), 1u);
}

} // namespace
} // namespace eng::test
