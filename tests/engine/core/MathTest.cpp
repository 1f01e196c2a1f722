/*
 * Pins down the numeric behaviour of the scalar helpers, vectors, quaternions, colours and
 * animation curves. Most tests run a table of inputs through one function, with the expected
 * values worked out by hand, and choose inputs at the edges: ties, zero lengths, half turns,
 * parallel directions and repeated keys. EXPECT_EQ on vectors and quaternions uses their own
 * approximate equality, so those checks carry a built-in tolerance, which has tests of its own
 * here. Angles are in degrees, and rotations are compared as rotations wherever several sets of
 * angles describe the same one.
 */
#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace eng {
namespace {

// Compares angle by angle through DeltaAngle, so -10 and 350 count as equal. It compares triples
// and not rotations, so it suits only inputs that should read back as the same triple.
void ExpectSameAngles(Vector3 expected, Vector3 actual, float tolerance, const char* what) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(Mathf::DeltaAngle(expected[i], actual[i]), 0.0f, tolerance)
            << what << ": expected " << expected << ", got " << actual;
}

TEST(Mathf, ConstantsAndSign) {
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    // This is the smallest positive float, not the gap between 1 and the next float that
    // std::numeric_limits calls epsilon.
    EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
    EXPECT_FLOAT_EQ(Mathf::Pi * Mathf::Rad2Deg, 180.0f);
    EXPECT_FLOAT_EQ(90.0f * Mathf::Deg2Rad, Mathf::Pi / 2.0f);
    // Zero of either sign counts as positive, so the result can be used as a factor without wiping
    // out the product.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

TEST(Mathf, RoundToIntSendsHalvesToEven) {
    struct Case {
        float value;
        int rounded;
    };
    // The last two cases catch rounding done by adding 0.5 and flooring. In float, 0.49999997 +
    // 0.5 rounds to 1, and 8388609 + 0.5 rounds to 8388610, so both would come out one too high.
    for (auto c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{3.5f, 4}, Case{-0.5f, 0},
                   Case{-1.5f, -2}, Case{-2.5f, -2}, Case{2.49f, 2}, Case{2.51f, 3}, Case{-2.51f, -3},
                   Case{0.49999997f, 0}, Case{8388609.0f, 8388609}})
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded) << c.value;
}

TEST(Mathf, FloorAndCeilToIntGoDownAndUpAndSaturate) {
    struct Case {
        float value;
        int floor, ceil;
    };
    constexpr int max = std::numeric_limits<int>::max();
    constexpr int min = std::numeric_limits<int>::min();
    // Values beyond the int range stop at its ends and NaN gives 0. A plain cast would be
    // undefined behaviour for these inputs.
    for (auto c :
         {Case{1.5f, 1, 2}, Case{-1.5f, -2, -1}, Case{-0.0f, 0, 0}, Case{3.0f, 3, 3}, Case{1e20f, max, max},
          Case{-1e20f, min, min}, Case{std::numeric_limits<float>::quiet_NaN(), 0, 0}}) {
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
    }
}

TEST(Mathf, ClampLerpAndMoveTowards) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
    // The range may run downwards: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // Equal ends would divide zero by zero, so the answer is fixed at 0.
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
}

TEST(Mathf, ApproximatelyIsRelativeWithAFloorNearZero) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The tolerance grows with the values: 0.5 at a million is a relative difference of 5e-7 and
    // passes, while 1e-5 at 1 does not. Near zero only a tiny absolute floor is left, which lets
    // Epsilon through but not 1e-30.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, RepeatAndPingPong) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Negative times wrap upwards: Repeat(-1, 3) is 2, where std::fmod would give -1. PingPong
    // runs on a period of twice the length: 4 with length 3 is one past the turn, so 2, and -1
    // wraps to 5 and comes back as 1.
    for (auto c :
         {Case{0.0f, 3.0f, 0.0f, 0.0f}, Case{2.0f, 3.0f, 2.0f, 2.0f}, Case{4.0f, 3.0f, 1.0f, 2.0f},
          Case{7.0f, 3.0f, 1.0f, 1.0f}, Case{-1.0f, 3.0f, 2.0f, 1.0f}, Case{6.0f, 3.0f, 0.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << c.t;
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << c.t;
    }
}

TEST(Mathf, DeltaAngleIsTheShortestSignedTurn) {
    struct Case {
        float current, target, delta;
    };
    // The result lies above -180 and up to 180, so a half turn reads as +180 from either side.
    // Whole turns drop out first: 0 to 540 is 180, and 720 to 45 is 45.
    for (auto c :
         {Case{0, 90, 90}, Case{0, 270, -90}, Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180},
          Case{0, -180, 180}, Case{720, 45, 45}, Case{-45, 45, 90}, Case{0, 540, 180}, Case{30, 30, 0}})
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta) << c.current << " -> " << c.target;
}

TEST(Mathf, AngleInterpolationGoesTheShortWay) {
    // The result is not wrapped: 350 plus half of the 20 degree turn is 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(0.0f, 90.0f, 2.0f), 90.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // Once the step covers the remaining turn, the target is returned as given, so this is 10 and
    // not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
}

TEST(Mathf, SmoothDampSettlesOnTheTargetWithoutOvershoot) {
    // The negative target mirrors the run, so an overshoot check that works in one direction only
    // would show up.
    for (float target : {10.0f, -10.0f}) {
        float current = 0.0f;
        float velocity = 0.0f;
        float previous = current;
        for (int frame = 0; frame < 120; ++frame) {
            current = Mathf::SmoothDamp(current, target, velocity, 0.3f, 1.0f / 60.0f);
            // Starting from 0, these two bounds say that each frame moves towards the target and
            // none passes it.
            EXPECT_LE(Mathf::Abs(current), Mathf::Abs(target)) << "frame " << frame;
            EXPECT_GE(Mathf::Abs(current), Mathf::Abs(previous)) << "frame " << frame;
            previous = current;
        }
        // The 120 frames make 2 seconds, more than six smooth times of 0.3, which is enough to
        // settle within the tolerance.
        EXPECT_NEAR(current, target, 0.01f);
        EXPECT_NEAR(velocity, 0.0f, 0.1f);
    }
}

TEST(Mathf, SmoothDampHonoursMaxSpeed) {
    float current = 0.0f;
    float velocity = 0.0f;
    // Fifty steps of 0.02 make one second, so a top speed of 2 allows at most 2 units of travel.
    // The lower bound of 1.5 shows that the limit is nearly reached, with some distance lost to
    // speeding up from rest.
    for (int frame = 0; frame < 50; ++frame)
        current = Mathf::SmoothDamp(current, 100.0f, velocity, 0.3f, 2.0f, 0.02f);
    EXPECT_GT(current, 1.5f);
    EXPECT_LE(current, 2.0f);
}

TEST(Mathf, SmoothDampWithAZeroStepStaysFinite) {
    float velocity = 0.0f;
    // With no time passing, a speed found by dividing by the step would be NaN or infinite. Value
    // and velocity must both stay as they were, at the target and away from it.
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = 3.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
}

TEST(Mathf, SmoothDampAngleCrossesZeroTheShortWay) {
    float current = 350.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 120; ++frame)
        current = Mathf::SmoothDampAngle(current, 10.0f, velocity, 0.2f, 1.0f / 60.0f);
    // The value settles at 350 + 20 = 370, the copy of 10 degrees nearest to the start, and is not
    // wrapped on the way.
    EXPECT_NEAR(current, 370.0f, 0.01f);
}

TEST(Vector3, NormalisingBelowTheThresholdGivesZero) {
    struct Case {
        Vector3 v, normalized;
    };
    // The two tiny vectors lie on either side of the length below which a direction is no longer
    // trusted: 2e-5 still becomes a unit vector, 5e-6 becomes zero. The copying and the in-place
    // forms must agree.
    for (auto c :
         {Case{{3, 4, 0}, {0.6f, 0.8f, 0}}, Case{{0, 0, -2}, {0, 0, -1}}, Case{{2e-5f, 0, 0}, {1, 0, 0}},
          Case{{5e-6f, 0, 0}, {0, 0, 0}}, Case{{0, 0, 0}, {0, 0, 0}}}) {
        EXPECT_EQ(c.v.Normalized(), c.normalized) << c.v;
        Vector3 v = c.v;
        v.Normalize();
        EXPECT_EQ(v, c.normalized) << c.v;
    }
    EXPECT_EQ(Vector2(2e-5f, 0).Normalized(), Vector2(1, 0));
    EXPECT_EQ(Vector2(5e-6f, 0).Normalized(), Vector2::Zero());
}

TEST(Vector3, EqualityIsApproximate) {
    // Differences around 1e-6 are equal and 1e-4 is not; the Vector2 lines narrow the limit to
    // between 5e-6 and 2e-5. The exact-looking vector checks in the other tests rely on this
    // slack.
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1 + 1e-6f, 2 - 1e-6f, 3));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1 + 1e-4f, 2, 3));
    EXPECT_EQ(Vector2(1, 2), Vector2(1, 2 + 5e-6f));
    EXPECT_NE(Vector2(1, 2), Vector2(1, 2 + 2e-5f));
}

TEST(Vector3, AxesFollowTheLeftHandedFrame) {
    // Swapping the operands of a cross product flips its sign, so the order matters in every line
    // here.
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    EXPECT_EQ(-Vector3::Forward(), Vector3::Back());
    EXPECT_EQ(-Vector3::Right(), Vector3::Left());
    EXPECT_EQ(-Vector3::Up(), Vector3::Down());
}

TEST(Vector3, AnglesInDegrees) {
    struct Case {
        Vector3 from, to, axis;
        float angle, signedAngle;
    };
    // A zero vector has no direction and gives 0, and a half turn about the given axis reads as
    // +180. The last case is one thousandth of a radian: its cosine is so close to 1 that an arc
    // cosine taken in float would give about 0.056 instead of 0.0573.
    for (auto c :
         {Case{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 90, 90}, Case{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 90, -90},
          Case{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 90, 90}, Case{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, 180, 180},
          Case{{2, 0, 0}, {3, 3, 0}, {0, 0, 1}, 45, 45}, Case{{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, 0, 0},
          Case{{1, 0, 0}, {1, 1e-3f, 0}, {0, 0, 1}, 0.0572958f, 0.0572958f}}) {
        // The tolerance is 1e-4 degrees up to an angle of 1 and grows with the angle beyond that,
        // for example 0.009 at 90.
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-4f * Mathf::Max(1.0f, c.angle))
            << c.from << c.to;
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedAngle,
                    1e-4f * Mathf::Max(1.0f, c.angle))
            << c.from << c.to;
    }
    EXPECT_NEAR(Vector2::Angle({1, 0}, {0, -1}), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, -1}), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {-1, 1}), 135.0f, 1e-4f);
}

TEST(Vector3, ProjectionsAndReflection) {
    const Vector3 v(3, 4, 5);
    // The direction need not have unit length: the dot product 8 divided by the squared length 4,
    // times (0, 2, 0), gives (0, 4, 0).
    EXPECT_EQ(Vector3::Project(v, {0, 2, 0}), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::ProjectOnPlane(v, {0, 2, 0}), Vector3(3, 0, 5));
    // A direction too short to use gives zero and not a huge or undefined result.
    EXPECT_EQ(Vector3::Project(v, {0, 1e-6f, 0}), Vector3::Zero());
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::Up()), Vector3(1, 1, 0));
    EXPECT_EQ(Vector2::Reflect({1, -1}, Vector2::Up()), Vector2(1, 1));
    EXPECT_EQ(Vector2::Project({3, 4}, {2, 0}), Vector2(3, 0));
}

TEST(Vector3, MovingAndClampingLengths) {
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 3), Vector3(0, 0, 3));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 30), Vector3(0, 0, 10));
    EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 3), Vector3(1, 1, 1));
    // The distance is 5, so a step of 2.5 covers half of it.
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 2.5f), Vector2(1.5f, 2));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 3, 4}, 2.5f), Vector3(0, 1.5f, 2));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 3, 4}, 10), Vector3(0, 3, 4));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 0.5f), Vector3(5, 10, 15));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 3), Vector3(10, 20, 30));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 20, 30}, -1), Vector3(-10, -20, -30));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 2, 3}, {1, 5, 7}), 5.0f);
}

TEST(Vector3, ComponentwiseOperations) {
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {4, 5, 6}), Vector3(4, 10, 18));
    EXPECT_EQ(Vector3(1, 2, 3) * Vector3(4, 5, 6), Vector3(4, 10, 18));
    EXPECT_EQ(Vector3(4, 10, 18) / Vector3(4, 5, 6), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {4, 2, 6}), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {4, 2, 6}), Vector3(4, 5, 6));
    EXPECT_EQ(2.0f * Vector3(1, 2, 3) - Vector3(1, 1, 1) / 2.0f, Vector3(1.5f, 3.5f, 5.5f));
    Vector3 v(1, 2, 3);
    // The vector goes through (2, 3, 4), (4, 6, 8) and (4, 6, 0) before the division gives (2, 3,
    // 0).
    v += {1, 1, 1};
    v *= 2;
    v -= {0, 0, 8};
    v /= 2;
    EXPECT_EQ(v, Vector3(2, 3, 0));
    v[2] = 7;
    EXPECT_EQ(v[0], 2.0f);
    EXPECT_EQ(v[2], 7.0f);
    // An index outside the components throws, above the range as well as below it. The cast to
    // void marks the result as dropped on purpose.
    EXPECT_THROW((void)v[3], std::out_of_range);
    EXPECT_THROW((void)Vector2(1, 2)[-1], std::out_of_range);
}

TEST(Vector3, ConvertsToAndFromVector2AndPrints) {
    // The conversions are implicit: going to Vector2 drops z, and coming back sets z to 0, so a
    // trip there and back loses the depth.
    const Vector2 flat = Vector3(1, 2, 3);
    EXPECT_EQ(flat, Vector2(1, 2));
    const Vector3 raised = Vector2(4, 5);
    EXPECT_EQ(raised, Vector3(4, 5, 0));
    std::ostringstream out;
    out << Vector3(1, 2.5f, -3.004f) << ' ' << Vector2(0.126f, 10);
    // Printing rounds to two decimals, so failure messages can show two vectors as the same text
    // although they compare as different.
    EXPECT_EQ(out.str(), "(1.00, 2.50, -3.00) (0.13, 10.00)");
}

TEST(Vector3, SmoothDampSettlesWithoutOvershoot) {
    // The target has length 13 (9 + 16 + 144 = 169), and the path starts at zero, so a length
    // above 13 would mean an overshoot.
    const Vector3 target(3, -4, 12);
    Vector3 current;
    Vector3 velocity;
    for (int frame = 0; frame < 120; ++frame) {
        current = Vector3::SmoothDamp(current, target, velocity, 0.3f, 1.0f / 60.0f);
        EXPECT_LE(current.Magnitude(), target.Magnitude() + 1e-4f) << "frame " << frame;
    }
    EXPECT_LT(Vector3::Distance(current, target), 0.01f);

    Vector2 flat;
    Vector2 flatVelocity;
    // The same run as in the scalar test: one second at a top speed of 2 ends between 1.5 and 2.
    for (int frame = 0; frame < 50; ++frame)
        flat = Vector2::SmoothDamp(flat, {0, 100}, flatVelocity, 0.3f, 2.0f, 0.02f);
    EXPECT_GT(flat.y, 1.5f);
    EXPECT_LE(flat.y, 2.0f);
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    // Pitch stays within 89 degrees of level. Beyond 90 the same rotation reads back as a
    // different triple, and at exactly 90 yaw and roll cannot be told apart.
    for (Vector3 euler : {Vector3(0, 0, 0), Vector3(10, 20, 30), Vector3(-10, -20, -30), Vector3(45, 90, 0),
                          Vector3(0, 180, 0), Vector3(0, 270, 0), Vector3(89, 10, 20), Vector3(-89, 200, 300),
                          Vector3(30, 0, 180), Vector3(60, 359, 1), Vector3(-45, 135, 225), Vector3(24, 0, 0),
                          Vector3(0, 400, -400), Vector3(5, 0.01f, 359.99f)}) {
        const Vector3 back = Quaternion::Euler(euler).EulerAngles();
        ExpectSameAngles(euler, back, 2e-3f, "round trip");
    }
}

TEST(Quaternion, EulerAnglesReadBackInRangeAndRebuildTheRotation) {
    // Pitches such as 135 come back as another triple, here pitch 45 with yaw and roll turned by
    // 180, so the rebuilt rotation is compared and not the angles. The -1e-5 inputs guard the
    // upper bound: in float, 360 - 1e-5 rounds to 360, which is outside the range.
    for (float pitch : {-180.0f, -90.0f, -45.0f, -1e-5f, 0.0f, 1e-5f, 30.0f, 90.0f, 135.0f, 270.0f})
        for (float yaw : {-90.0f, -1e-5f, 0.0f, 45.0f, 179.99f, 360.0f, 720.5f})
            for (float roll : {-30.0f, 0.0f, 1e-5f, 90.0f, 200.0f}) {
                const Quaternion q = Quaternion::Euler(pitch, yaw, roll);
                const Vector3 back = q.EulerAngles();
                for (int i = 0; i < 3; ++i) {
                    EXPECT_GE(back[i], 0.0f) << Vector3(pitch, yaw, roll) << " -> " << back;
                    EXPECT_LT(back[i], 360.0f) << Vector3(pitch, yaw, roll) << " -> " << back;
                }
                EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(back)), 1e-2f)
                    << Vector3(pitch, yaw, roll) << " -> " << back;
            }
}

TEST(Quaternion, AtThePolesRollReadsAsZero) {
    // At a pitch of 90, yaw and roll turn about the same line, so only their combination survives
    // and it is all read as yaw: 30 - 10 = 20. At -90 they add up instead: 30 + 10 = 40.
    ExpectSameAngles({90, 30, 0}, Quaternion::Euler(90, 30, 0).EulerAngles(), 1e-3f, "pitch 90");
    ExpectSameAngles({90, 20, 0}, Quaternion::Euler(90, 30, 10).EulerAngles(), 1e-3f, "pitch 90 with roll");
    ExpectSameAngles({270, 40, 0}, Quaternion::Euler(-90, 30, 10).EulerAngles(), 1e-3f,
                     "pitch -90 with roll");
}

TEST(Quaternion, EulerTurnsRollThenPitchThenYaw) {
    struct Case {
        Vector3 euler, input, expected;
    };
    // The cases with two angles fix the order. For (90, 90, 0), pitch first sends forward to down
    // and yaw leaves it there; yaw first would end at right. For (0, 90, 90), roll sends up to
    // left, and yaw then turns left into forward.
    for (auto c : {
             Case{{0, 90, 0}, Vector3::Forward(), Vector3::Right()}, // positive yaw turns forward into right
             Case{{0, 90, 0}, Vector3::Right(), Vector3::Back()},
             Case{{0, -90, 0}, Vector3::Forward(), Vector3::Left()},
             Case{{90, 0, 0}, Vector3::Forward(), Vector3::Down()}, // positive pitch tips forward down
             Case{{0, 0, 90}, Vector3::Right(), Vector3::Up()},
             Case{{90, 90, 0}, Vector3::Forward(), Vector3::Down()},  // pitch before yaw
             Case{{90, 0, 90}, Vector3::Right(), Vector3::Forward()}, // roll before pitch
             Case{{0, 90, 90}, Vector3::Up(), Vector3::Forward()},    // roll before yaw
             Case{{0, 90, 0}, Vector3(1, 2, 3), Vector3(3, 2, -1)},
         })
        EXPECT_EQ(Quaternion::Euler(c.euler) * c.input, c.expected) << c.euler << " * " << c.input;
}

TEST(Quaternion, ProductAppliesTheRightOperandFirst) {
    const Quaternion a = Quaternion::Euler(10, 70, -20);
    const Quaternion b = Quaternion::Euler(-40, 15, 60);
    const Vector3 v(1, -2, 0.5f);
    EXPECT_EQ((a * b) * v, a * (b * v));
    // The product is grouped from the left, so the two rotations combine before they meet the
    // vector. The right one tips forward down and the left one leaves down alone; the other order
    // would give right.
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::Up()) * Quaternion::AngleAxis(90, Vector3::Right()) *
                  Vector3::Forward(),
              Vector3::Down());
    Quaternion c = a;
    c *= b;
    EXPECT_EQ(c, a * b);
}

TEST(Quaternion, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(33, -120, 75);
    const Vector3 v(4, 5, -6);
    EXPECT_EQ(Quaternion::Inverse(q) * (q * v), v);
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::Identity());
    // This quaternion has length 2, so the inverse must also divide by the squared length:
    // flipping the signs alone would give a product of 4, not 1.
    EXPECT_EQ(Quaternion(0, 0, 2, 0) * Quaternion::Inverse(Quaternion(0, 0, 2, 0)), Quaternion::Identity());
}

TEST(Quaternion, EqualityTreatsTheNegatedQuaternionAsTheSameRotation) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // Negating all four components describes the same rotation, so equality must ignore the
    // overall sign.
    EXPECT_EQ(q, Quaternion(-q.x, -q.y, -q.z, -q.w));
    EXPECT_NE(q, Quaternion::Euler(10, 21, 30));
    EXPECT_EQ(Quaternion(), Quaternion::Identity());
}

TEST(Quaternion, AngleAxisRoundTrips) {
    struct Case {
        float angle;
        Vector3 axis;
    };
    // Angles above 180 come back as they were given: 250 stays 250 about the same axis and does
    // not become 110 about the opposite one. Axes of any length go in and unit axes come out.
    for (auto c : {Case{90, {0, 1, 0}}, Case{30, {1, 1, 0}}, Case{179, {0, 0, -3}}, Case{250, {1, 2, 3}},
                   Case{1, {0, 1, 0}}}) {
        const Quaternion q = Quaternion::AngleAxis(c.angle, c.axis);
        float angle = 0;
        Vector3 axis;
        q.ToAngleAxis(angle, axis);
        EXPECT_NEAR(angle, c.angle, 1e-3f) << c.axis;
        EXPECT_EQ(axis, c.axis.Normalized()) << c.axis;
    }
    float angle = -1;
    Vector3 axis;
    Quaternion::Identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    // Without a rotation every axis would do, so a fixed one is returned to keep the result
    // usable.
    EXPECT_EQ(axis, Vector3::Right());
    // A zero axis has no direction to turn about, so there is no rotation.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUp) {
    struct Case {
        Vector3 forward, up;
    };
    // The up vector is only a hint and need not be at right angles to forward. Forward is met
    // exactly, and up is met as far as its part perpendicular to forward allows, as the last two
    // cases show.
    for (auto c : {Case{{0, 0, 1}, {0, 1, 0}}, Case{{1, 0, 0}, {0, 1, 0}}, Case{{0, 0, -1}, {0, 1, 0}},
                   Case{{1, 1, 1}, {0, 1, 0}}, Case{{0, -1, 2}, {0, 1, 0}}, Case{{3, 0, 4}, {1, 1, 0}},
                   Case{{-2, 0.5f, -1}, {0, 0, 1}}}) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_EQ(q * Vector3::Forward(), c.forward.Normalized()) << c.forward;
        EXPECT_EQ(q * Vector3::Up(), Vector3::ProjectOnPlane(c.up, c.forward).Normalized()) << c.forward;
        EXPECT_EQ(q * Vector3::Right(), Vector3::Cross(c.up, c.forward).Normalized()) << c.forward;
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(Quaternion::LookRotation({0, 0, 0}), Quaternion::Identity());
    // With forward along up, their cross product is zero and the sideways axis is left open, so
    // only the forward direction is checked.
    for (Vector3 alongUp : {Vector3::Up(), Vector3::Down(), Vector3(0, 5, 0)})
        EXPECT_EQ(Quaternion::LookRotation(alongUp) * Vector3::Forward(), alongUp.Normalized()) << alongUp;
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoTheOther) {
    struct Case {
        Vector3 from, to;
    };
    // Opposite directions are the hard cases: their cross product is zero, and any perpendicular
    // axis gives a correct half turn. The checks therefore look at where the vector lands and not
    // at a particular quaternion.
    for (auto c : {Case{{1, 0, 0}, {0, 1, 0}}, Case{{0, 0, 2}, {3, 0, 0}}, Case{{1, 2, 3}, {-3, 1, 0.5f}},
                   Case{{1, 0, 0}, {-1, 0, 0}}, Case{{0, 0, 1}, {0, 0, -1}}, Case{{1, 1, 0}, {-1, -1, 0}},
                   Case{{0, 1, 0}, {0, 1, 0}}}) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_EQ(q * c.from.Normalized(), c.to.Normalized()) << c.from << " -> " << c.to;
        // The turn must be no larger than the angle between the two directions, which rules out an
        // extra twist about the target direction.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(c.from, c.to), 1e-2f)
            << c.from;
    }
    EXPECT_EQ(Quaternion::FromToRotation({0, 0, 0}, {1, 0, 0}), Quaternion::Identity());
}

TEST(Quaternion, AngleIsTheShortestTurnBetweenRotations) {
    struct Case {
        Quaternion a, b;
        float angle;
    };
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // A yaw of 270 is 90 the other way round, and a negated quaternion is no turn at all. The 0.01
    // degree case needs care: the cosine of half that angle rounds to 1 in float, so an arc cosine
    // of the dot product would give 0.
    for (auto c :
         {Case{Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 90},
          Case{Quaternion::Identity(), Quaternion::Euler(0, 270, 0), 90},
          Case{Quaternion::Identity(), Quaternion::Euler(180, 0, 0), 180}, Case{q, q, 0},
          Case{q, Quaternion(-q.x, -q.y, -q.z, -q.w), 0}, Case{q, q * Quaternion::Euler(0, 0, 0.01f), 0.01f}})
        EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.angle, 1e-3f) << c.a << " " << c.b;
}

TEST(Quaternion, SlerpRunsEvenlyFromEndToEnd) {
    const Quaternion a = Quaternion::Euler(0, 20, 0);
    const Quaternion b = Quaternion::Euler(0, 120, 0);
    EXPECT_EQ(Quaternion::Slerp(a, b, 0), a);
    EXPECT_EQ(Quaternion::Slerp(a, b, 1), b);
    // The two yaws are 100 degrees apart, so a quarter of the way is 20 + 25 = 45. Unclamped at 2
    // goes on by 200 degrees to 220.
    EXPECT_EQ(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(Quaternion::Slerp(a, b, 2), b);
    EXPECT_EQ(Quaternion::Slerp(a, b, -1), a);
    EXPECT_EQ(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::Euler(0, 220, 0));
    // Both signs of b are the same rotation; the blend takes the short way either way.
    const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    EXPECT_EQ(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 70, 0));
    EXPECT_EQ(Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f),
              Quaternion::Identity());
    // For rotations this close, the sine that the slerp formula divides by is almost zero, so the
    // halfway point checks that the result stays accurate.
    EXPECT_EQ(Quaternion::Slerp(a, Quaternion::Euler(0, 20.01f, 0), 0.5f), Quaternion::Euler(0, 20.005f, 0));
}

TEST(Quaternion, LerpEndsMatchAndStaysUnit) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-60, 100, 0);
    EXPECT_EQ(Quaternion::Lerp(a, b, 0), a);
    EXPECT_EQ(Quaternion::Lerp(a, b, 1), b);
    EXPECT_EQ(Quaternion::Lerp(a, b, 5), b);
    // Blending the components towards the negated b would go the long way, and a plain blend is
    // shorter than unit length. The midpoint must be normalised and equally far from both ends.
    const Quaternion mid = Quaternion::Lerp(a, Quaternion(-b.x, -b.y, -b.z, -b.w), 0.5f);
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(a, mid), Quaternion::Angle(mid, b), 1e-2f);
}

TEST(Quaternion, RotateTowardsStepsWithoutOvershoot) {
    const Quaternion from = Quaternion::Identity();
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 30), Quaternion::Euler(0, 30, 0));
    // A step larger than the remaining 90 degrees stops at the target, and a step between equal
    // rotations has no axis to turn about and must still return the target.
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 500), to);
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5), to);
}

TEST(Quaternion, NormalizedHasUnitLengthOrIsIdentity) {
    const Quaternion q = Quaternion(1, 2, 3, 4).Normalized();
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    // There is no zero rotation to fall back on, so a quaternion too short to normalise becomes
    // the identity.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::Identity());
    EXPECT_EQ(Quaternion(5e-6f, 0, 0, 0).Normalized(), Quaternion::Identity());
}

TEST(Color, ConstantsBlendsAndOperators) {
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_EQ(Color::Clear().a, 0.0f);
    EXPECT_EQ(Color::Black(), Color(0, 0, 0, 1));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2), Color::White());
    // Unclamped blends and sums may leave the range 0 to 1, in alpha too: red plus green has an
    // alpha of 2, and white minus blue an alpha of 0.
    EXPECT_EQ(Color::LerpUnclamped(Color::Clear(), Color::Red(), 2), Color(2, 0, 0, 2));
    EXPECT_EQ(Color::Red() + Color::Green(), Color(1, 1, 0, 2));
    EXPECT_EQ(Color::White() - Color::Blue(), Color(1, 1, 0, 0));
    EXPECT_EQ(Color(1, 0.5f, 0.25f, 0.5f) * Color::Gray(), Color(0.5f, 0.25f, 0.125f, 0.5f));
    EXPECT_EQ(Color::White() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_NE(Color::White(), Color(1, 1, 1, 0.999f));
}

TEST(AnimationCurve, EmptyCurveIsZeroAndASingleKeyIsFlat) {
    const AnimationCurve empty;
    // Key values are in the order time, value, arriving slope, leaving slope. With one key there
    // is no segment, so its steep slopes must have no effect.
    const AnimationCurve single({Keyframe{2.0f, 7.0f, 5.0f, -5.0f}});
    for (float t : {-100.0f, 0.0f, 2.0f, 3.5f, 1e6f}) {
        EXPECT_EQ(empty.Evaluate(t), 0.0f) << t;
        EXPECT_EQ(single.Evaluate(t), 7.0f) << t;
    }
}

TEST(AnimationCurve, EvaluatesCubicHermiteBetweenKeysAndClampsOutside) {
    // Left key leaving with slope 1, right key arriving flat; the outer tangents (-9, 9) must not count.
    // Values worked out from the Hermite basis by hand.
    const AnimationCurve curve({Keyframe{2.0f, 4.0f, 0.0f, 9.0f}, Keyframe{0.0f, 0.0f, -9.0f, 1.0f}});
    struct Case {
        float t, value;
    };
    // At 0.5 the position in the two-second segment is 0.25. The leaving slope adds 0.140625 × 2 ×
    // 1 = 0.28125 and the end value adds 0.15625 × 4 = 0.625, together 0.90625. Slopes are scaled
    // by the length of the segment, which is why the factor 2 appears.
    for (auto c : {Case{-1.0f, 0.0f}, Case{0.0f, 0.0f}, Case{0.5f, 0.90625f}, Case{1.0f, 2.25f},
                   Case{2.0f, 4.0f}, Case{3.0f, 4.0f}})
        EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.value) << c.t;
}

TEST(AnimationCurve, PicksTheSegmentAroundTheTime) {
    const AnimationCurve curve({Keyframe{0, 0, 0, 0}, Keyframe{1, 1, 0, 0}, Keyframe{3, -1, 0, 0}});
    struct Case {
        float t, value;
    };
    // At 1.5 the position is a quarter of the way from 1 to 3, so the value is 1 - 2 × 0.15625 =
    // 0.6875. Using the position from the start of the curve would give a different number.
    for (auto c :
         {Case{0.5f, 0.5f}, Case{1.0f, 1.0f}, Case{2.0f, 0.0f}, Case{1.5f, 0.6875f}, Case{4.0f, -1.0f}})
        EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.value) << c.t;
}

TEST(AnimationCurve, FactoriesBuildLinearEasedAndConstantCurves) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 10);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 1);
    const AnimationCurve constant = AnimationCurve::Constant(0, 1, 5);
    struct Case {
        float t, linear, ease;
    };
    // The ease runs over 2 seconds, so 0.25 is an eighth of the way: 3/64 - 2/512 = 0.04296875.
    // Times outside the keys hold the end values.
    for (auto c : {Case{-1, 0, 0}, Case{0, 0, 0}, Case{0.25f, 2.5f, 0.04296875f}, Case{0.5f, 5, 0.15625f},
                   Case{1, 10, 0.5f}, Case{2, 10, 1}, Case{3, 10, 1}}) {
        EXPECT_FLOAT_EQ(linear.Evaluate(c.t), c.linear) << c.t;
        EXPECT_FLOAT_EQ(ease.Evaluate(c.t), c.ease) << c.t;
        EXPECT_FLOAT_EQ(constant.Evaluate(c.t), 5.0f) << c.t;
    }
    // Equal start and end times would give a segment of no length and a slope divided by zero.
    // Only one key remains, with the start value.
    const AnimationCurve point = AnimationCurve::Linear(1, 3, 1, 8);
    ASSERT_EQ(point.Keys().size(), 1u);
    EXPECT_EQ(point.Evaluate(0), 3.0f);
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndRefusesRepeatedTimes) {
    AnimationCurve curve;
    // The return value is the index at which the key ended up, so keys added later can shift
    // indices handed out earlier. A refused key returns -1.
    EXPECT_EQ(curve.AddKey({1, 10, 0, 0}), 0);
    EXPECT_EQ(curve.AddKey({3, 30, 0, 0}), 1);
    EXPECT_EQ(curve.AddKey({2, 20, 0, 0}), 1);
    EXPECT_EQ(curve.AddKey({0, 0, 0, 0}), 0);
    EXPECT_EQ(curve.AddKey({2, 99, 0, 0}), -1);
    // NaN compares false with everything and has no place in a sorted list, so it is refused like
    // a repeated time.
    EXPECT_EQ(curve.AddKey({std::numeric_limits<float>::quiet_NaN(), 99, 0, 0}), -1);
    ASSERT_EQ(curve.Keys().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(curve.Keys()[i].time, static_cast<float>(i));
        // The key at time 2 must still hold 20, which shows that the refused 99 did not overwrite
        // it.
        EXPECT_EQ(curve.Keys()[i].value, static_cast<float>(10 * i));
    }
    const AnimationCurve repeated({Keyframe{1, 5, 0, 0}, Keyframe{1, 6, 0, 0}});
    ASSERT_EQ(repeated.Keys().size(), 1u);
    // When the constructor meets two keys at the same time, the one given first stays.
    EXPECT_EQ(repeated.Keys()[0].value, 5.0f);
}

TEST(AnimationCurve, AnInfiniteTangentHoldsTheLeftValue) {
    constexpr float step = std::numeric_limits<float>::infinity();
    // The first segment is stepped by the leaving slope of its left key, the second by the
    // arriving slope of its right key; either one is enough. The value jumps only on reaching the
    // next key, so 0.999 still gives 1.
    const AnimationCurve curve({Keyframe{0, 1, 0, step}, Keyframe{1, 2, 0, 0}, Keyframe{2, 3, step, 0}});
    EXPECT_EQ(curve.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(curve.Evaluate(0.999f), 1.0f);
    EXPECT_EQ(curve.Evaluate(1.5f), 2.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), 3.0f);
}

} // namespace
} // namespace eng
