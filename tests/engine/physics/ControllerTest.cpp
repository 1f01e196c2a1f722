/*
 * Checks how a character controller's capsule stands, slides, climbs, falls and reports what it
 * hits. Each test builds a fresh world of boxes or ramps, calls Move once per imagined frame and
 * compares the feet with a position worked out by hand. No frame is stepped: Move changes the
 * transform and reports its hits to the Recorder before it returns. The capsule in these sums has
 * radius 0.5, height 2 and its feet at the object's position, and it keeps a gap of one skin to
 * whatever stops it.
 */
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/Recorder.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace eng::test {
namespace {

// The gap a character made by MakeCharacter keeps to surfaces. It also serves as the starting
// height of one that stands on the ground.
constexpr float Skin = 0.08f;
// A grounded character is pushed down by this every frame, as the game's gravity step does.
constexpr float Push = 2.0f / 60.0f;

float Feet(const CharacterController& cc) {
    return cc.GetTransform().Position().y;
}

// Walks along `step` (with the downward push) for `frames` moves; returns the highest the feet got.
float Walk(CharacterController& cc, Vector3 step, int frames) {
    // Starts from the present height, so a walk that only goes down returns where it began.
    float highest = Feet(cc);
    for (int i = 0; i < frames; ++i) {
        // The push is added to every step, so callers pass only the horizontal part. Without it
        // the character would not come down from a ledge it walks off.
        cc.Move(step + Vector3(0, -Push, 0));
        highest = std::max(highest, Feet(cc));
    }
    return highest;
}

TEST(CharacterControllerTest, StandsASkinAboveTheGroundAndIsGrounded) {
    TestWorld tw;
    MakeGround(tw);
    CharacterController& cc = MakeCharacter(tw, {0, 1, 0});
    // Adds up to 4 units down from height 1, so the ground stops the first ten or so moves and the
    // rest press against it.
    for (int i = 0; i < 40; ++i)
        cc.Move({0, -0.1f, 0});
    EXPECT_NEAR(Feet(cc), Skin, 2e-3f);
    EXPECT_TRUE(cc.IsGrounded());
    cc.Move({0, 0.5f, 0});
    EXPECT_FALSE(cc.IsGrounded()) << "a move that leaves the ground is not grounded";
}

TEST(CharacterControllerTest, WalkIntoAWallSlidesAlongIt) {
    TestWorld tw;
    MakeGround(tw);
    MakeBox(tw, "Wall", {2.5f, 2, 0}, {1, 4, 40}); // face at x = 2
    CharacterController& cc = MakeCharacter(tw, {0, Skin, 0});
    auto& rec = cc.GetGameObject().AddComponent<Recorder>();
    // Free of the wall this would reach x = 4 and z = 4. The wall stops x at 2 - 0.5 - 0.08 =
    // 1.42, while z must still come to about 4.
    Walk(cc, {0.1f, 0, 0.1f}, 40);
    const Vector3 p = cc.GetTransform().Position();
    EXPECT_LE(p.x, 2.0f - 0.5f - Skin + 2e-3f) << "the wall holds";
    EXPECT_GT(p.x, 2.0f - 0.5f - 2 * Skin) << "the walk reaches the wall";
    EXPECT_NEAR(p.z, 4.0f, 0.15f) << "the part of the walk along the wall is kept";
    EXPECT_TRUE(HasFlag(cc.GetCollisionFlags(), CollisionFlags::Sides));
    bool wallHit = false;
    // One move may report several hits, the ground among them, so the wall is searched for by name
    // and by a normal facing the walker.
    for (const auto& c : rec.Of("Hit"))
        wallHit = wallHit || (c.other == "Wall" && Vector3::Angle(c.normal, Vector3::Left()) < 0.5f);
    EXPECT_TRUE(wallHit);
}

TEST(CharacterControllerTest, CornerStopsTheWalk) {
    TestWorld tw;
    MakeGround(tw);
    MakeBox(tw, "WallX", {2.5f, 2, 0}, {1, 4, 10});
    MakeBox(tw, "WallZ", {0, 2, 2.5f}, {10, 4, 1});
    CharacterController& cc = MakeCharacter(tw, {0, Skin, 0});
    Walk(cc, {0.1f, 0, 0.1f}, 40);
    const Vector3 p = cc.GetTransform().Position();
    EXPECT_LE(p.x, 2.0f - 0.5f - Skin + 2e-3f);
    EXPECT_LE(p.z, 2.0f - 0.5f - Skin + 2e-3f);
    // Both limits are 1.42. The lower bound shows that the walk got into the corner and did not
    // stick earlier.
    EXPECT_GT(p.x, 1.3f);
    EXPECT_GT(p.z, 1.3f);
}

TEST(CharacterControllerTest, CeilingStopsTheRise) {
    TestWorld tw;
    MakeGround(tw);
    MakeBox(tw, "Ceiling", {0, 3, 0}, {10, 1, 10}); // underside at y = 2.5
    CharacterController& cc = MakeCharacter(tw, {0, Skin, 0});
    auto& rec = cc.GetGameObject().AddComponent<Recorder>();
    const CollisionFlags flags = cc.Move({0, 1.0f, 0});
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Above));
    // The head stops a skin below the underside, so the feet come to 2.5 - 2.0 - 0.08 = 0.42
    // instead of 1.08.
    EXPECT_NEAR(Feet(cc), 2.5f - 2.0f - Skin, 2e-3f);
    ASSERT_EQ(rec.Count("Hit"), 1);
    EXPECT_EQ(rec.calls[0].other, "Ceiling");
    EXPECT_LT(Vector3::Angle(rec.calls[0].normal, Vector3::Down()), 0.5f);
    cc.Move({0, 1.0f, 0});
    EXPECT_NEAR(Feet(cc), 2.5f - 2.0f - Skin, 2e-3f) << "pressing on does not push through";
}

TEST(CharacterControllerTest, SlopesAtOrAboveTheLimitAreNotWalkedUp) {
    struct Case {
        float degrees;
        bool climbs;
    };
    // Two angles lie on each side of the slope limit, and each case gets its own world.
    for (const Case c : {Case{25, true}, Case{40, true}, Case{50, false}, Case{70, false}}) {
        TestWorld tw;
        MakeGround(tw);
        GameObject& ramp = MakeRamp(tw, c.degrees, 1.5f);
        // Checks the scene itself: a surface normal that leans towards -x belongs to a ramp going
        // up towards +x. Built the other way round, the ramp could let the steep cases pass for
        // the wrong reason.
        ASSERT_LT((ramp.GetTransform().Rotation() * Vector3::Up()).x, 0.0f) << "the ramp rises towards +x";
        CharacterController& cc = MakeCharacter(tw, {0, Skin, 0});
        auto& rec = cc.GetGameObject().AddComponent<Recorder>();
        const float highest = Walk(cc, {0.05f, 0, 0}, 120);
        if (c.climbs) {
            EXPECT_GT(highest, 1.0f) << c.degrees;
            continue;
        }
        EXPECT_LT(highest, Skin + 0.05f) << c.degrees;
        bool steepHit = false;
        for (const auto& h : rec.Of("Hit"))
            if (h.other == "Ramp") {
                // The reported normal must be steep enough to explain the refusal, so handlers can
                // tell a slope from a floor by its angle.
                EXPECT_GE(Vector3::Angle(h.normal, Vector3::Up()), cc.SlopeLimit() - 0.01f) << c.degrees;
                steepHit = true;
            }
        EXPECT_TRUE(steepHit) << c.degrees;
    }
}

TEST(CharacterControllerTest, StepsBelowTheStepOffsetAreClimbed) {
    struct Case {
        float height;
        bool climbs;
    };
    for (const Case c : {Case{0.1f, true}, Case{0.25f, true}, Case{0.8f, false}}) {
        TestWorld tw;
        MakeGround(tw);
        MakeBox(tw, "Step", {3, c.height / 2, 0}, {2, c.height, 10}); // from x = 2 to 4
        CharacterController& cc = MakeCharacter(tw, {0, Skin, 0});
        // 60 steps of 0.05 make 3 units, which ends in the middle of the step from x = 2 to 4.
        // Reaching x = 3 also shows that climbing costs no forward travel.
        Walk(cc, {0.05f, 0, 0}, 60);
        const Vector3 p = cc.GetTransform().Position();
        if (c.climbs) {
            EXPECT_NEAR(p.y, c.height + Skin, 0.01f) << c.height;
            EXPECT_NEAR(p.x, 3.0f, 0.05f) << c.height;
        } else {
            EXPECT_NEAR(p.y, Skin, 0.01f) << c.height;
            // A step that is too high acts as a wall, so the capsule's axis stays at least a
            // radius before its face at x = 2.
            EXPECT_LT(p.x, 2.0f - 0.5f + 1e-3f) << c.height;
        }
    }
}

// A wide box whose near face stands on the ground through (2, 0, 0), turned `yaw` degrees about the vertical
// from facing -x; the tests walk along +x into it.
GameObject& MakeLedge(TestWorld& tw, std::string name, float height, float yaw) {
    const Quaternion turn = Quaternion::Euler(0, yaw, 0);
    // The box is 20 wide, so its centre lies 10 behind the near face. Turning that offset with the
    // box keeps the face running through x = 2 at any yaw.
    return MakeBox(tw, std::move(name), Vector3(2, height / 2, 0) + turn * Vector3(10, 0, 0),
                   {20, height, 20}, turn);
}

TEST(CharacterControllerTest, LedgesAreClimbedUpToTheStepOffsetAtAnySpeedAndYaw) {
    // Heights lie closely on both sides of the step offset, and speeds run from a crawl to 0.3 per
    // move, so climbing may depend neither on the step length nor on the angle of approach.
    for (const float height : {0.1f, 0.2f, 0.28f, 0.32f, 0.36f, 0.45f, 0.5f, 0.6f})
        for (const float speed : {0.02f, 0.05f, 0.1f, 0.15f, 0.3f})
            for (const float yaw : {0.0f, 25.0f, 45.0f, 70.0f}) {
                TestWorld tw;
                MakeGround(tw);
                MakeLedge(tw, "Ledge", height, yaw);
                CharacterController& cc = MakeCharacter(tw, {0, Skin, 0});
                // Puts the character on the ground before the walk begins.
                cc.Move({0, -Push, 0});
                // Enough moves to cover 2.5 units at any speed plus 20 more. At 0.05 that is about
                // 70 moves, or 3.5 units, well past the face at x = 2.
                const int frames = static_cast<int>(2.5f / speed) + 20;
                const float highest = Walk(cc, {speed, 0, 0}, frames);
                const std::string where = fmt::format("height {} speed {} yaw {}", height, speed, yaw);
                // Asks the controller for its limit, so the expectation follows the default if
                // that changes.
                if (height <= cc.StepOffset()) {
                    EXPECT_NEAR(Feet(cc), height + Skin, 0.01f) << where;
                    EXPECT_TRUE(cc.IsGrounded()) << where;
                } else {
                    // Uses the highest point of the walk, not the last, so a short hop up the face
                    // fails as well.
                    EXPECT_LT(highest, Skin + 0.01f) << where;
                }
            }
}

// The gap between the capsule (feet at `feet`) and the near face of a wall at x = 2 that is `height` high.
// Bullet rounds a box's edges by its margin, 0.04: near an edge this sharp gap is up to 0.017 less than the
// one the capsule keeps.
float GapToWall(Vector3 feet, float height) {
    // Zero while the sphere's centre is below the wall's top, where the gap is purely horizontal.
    // Above it, the nearest point is the edge. With feet at (1.42, 0.08) and height 0.35 the
    // centre is 0.23 above the top, so the gap is sqrt(0.58² + 0.23²) - 0.5, about 0.12, and with
    // height 1.2 it is 0.08.
    const float over = std::max(0.0f, (feet.y + 0.5f) - height); // of the bottom sphere's centre
    return std::sqrt((2 - feet.x) * (2 - feet.x) + over * over) - 0.5f;
}

TEST(CharacterControllerTest, KneeHighWallIsReportedEveryFrameItIsPressed) {
    struct Case {
        float height;
        float along; // walked along the wall per frame
    };
    for (const Case c : {Case{0.35f, 0}, Case{0.5f, 0}, Case{0.7f, 0}, Case{1.2f, 0}, Case{0.5f, 0.03f}}) {
        TestWorld tw;
        MakeGround(tw);
        MakeLedge(tw, "Wall", c.height, 0);
        CharacterController& cc = MakeCharacter(tw, {0, Skin, 0});
        auto& rec = cc.GetGameObject().AddComponent<Recorder>();
        cc.Move({0, -Push, 0});
        // Up to 2 units of travel, more than the 1.42 or so at which the wall stops it.
        Walk(cc, {0.05f, 0, c.along}, 40); // reaches the wall
        Vector3 last = cc.GetTransform().Position();
        for (int frame = 0; frame < 30; ++frame) {
            // Cleared before each move, so a hit found below must come from this very move and not
            // from an earlier one.
            rec.calls.clear();
            const CollisionFlags flags = cc.Move({0.05f, -Push, c.along});
            const Vector3 p = cc.GetTransform().Position();
            const std::string where = fmt::format("height {} along {} frame {}", c.height, c.along, frame);
            EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides)) << where;
            bool wallHit = false;
            for (const auto& h : rec.Of("Hit"))
                wallHit = wallHit || (h.other == "Wall" && Vector3::Angle(h.normal, Vector3::Up()) >= 45.0f);
            EXPECT_TRUE(wallHit) << where;
            ASSERT_FALSE(rec.calls.empty()) << where;
            EXPECT_EQ(rec.calls.back().other, "Ground") << where;
            // The 0.02 allows for the edge rounding described at GapToWall.
            EXPECT_GE(GapToWall(p, c.height), Skin - 0.02f) << where;
            EXPECT_NEAR(p.x, last.x, 1e-4f) << where << ": held still against the wall";
            // The part of the step along the wall has to arrive in full, while x stays put.
            EXPECT_NEAR(p.z, last.z + c.along, 1e-3f) << where;
            EXPECT_NEAR(p.y, Skin, 1e-3f) << where;
            last = p;
        }
    }
}

TEST(CharacterControllerTest, CornersOfAnyAngleHoldTheCapsuleStill) {
    constexpr Vector3 Vertex(3, 0, 0);
    // Covers sharp and wide corners. The 33 degree yaw repeats each one off the world axes, where
    // rounding differs.
    for (const float angle : {60.0f, 90.0f, 100.0f, 120.0f, 135.0f, 150.0f})
        for (const float yaw : {0.0f, 33.0f}) {
            TestWorld tw;
            MakeGround(tw);
            // Two walls whose inner faces meet at the vertex, `angle` apart, opening towards the start.
            const Quaternion turn = Quaternion::Euler(0, yaw, 0);
            const Vector3 vertex = turn * Vertex;
            Vector3 normals[2];
            for (int side = 0; side < 2; ++side) {
                // Each wall is turned half the angle to its side, so the bisector is the line the
                // character walks along.
                const float half = (side == 0 ? 0.5f : -0.5f) * angle;
                const Quaternion wall = turn * Quaternion::Euler(0, half, 0);
                const Vector3 along = wall * Vector3::Left();                   // from the vertex
                normals[side] = wall * Vector3(0, 0, side == 0 ? -1.0f : 1.0f); // into the corner
                // Half the length along the wall and half the thickness behind it put one end of
                // the inner face exactly on the vertex. The box is 4 high, so it is raised by 2 to
                // stand on the ground.
                MakeBox(tw, side == 0 ? "WallA" : "WallB",
                        vertex + along * 5.0f - normals[side] * 0.5f + Vector3(0, 2, 0), {10, 4, 1}, wall);
            }
            // Checks the scene: together the inner normals must point back at the walker, or the
            // corner would open the wrong way.
            ASSERT_GT(Vector3::Dot(normals[0] + normals[1], turn * Vector3::Left()), 0.0f);
            CharacterController& cc = MakeCharacter(tw, {0, Skin, 0});
            cc.Move({0, -Push, 0});
            const Vector3 step = turn * Vector3(0.1f, 0, 0);
            // Offers 6 units for a vertex 3 away, so the walk ends pressed into the corner.
            Walk(cc, step, 60);
            const std::string where = fmt::format("angle {} yaw {}", angle, yaw);
            // At rest a skin from both walls, on the bisector.
            const float back = (0.5f + Skin) / std::sin(0.5f * angle * Mathf::Deg2Rad);
            const Vector3 rest = vertex - turn * Vector3(back, 0, 0) + Vector3(0, Skin, 0);
            EXPECT_LT(Vector3::Distance(cc.GetTransform().Position(), rest), 0.01f)
                << where << ": at " << cc.GetTransform().Position();
            Vector3 last = cc.GetTransform().Position();
            float moved = 0.0f;
            for (int frame = 0; frame < 20; ++frame) {
                cc.Move(step + Vector3(0, -Push, 0));
                // Takes the largest single change over twenty moves, so jumping back and forth
                // between the walls is caught even if it ends where it began.
                moved = std::max(moved, Vector3::Distance(cc.GetTransform().Position(), last));
                last = cc.GetTransform().Position();
            }
            EXPECT_LT(moved, 1e-4f) << where;
        }
}

TEST(CharacterControllerTest, OnTheRimOfABoxItStandsOnTheTopFaceUntilItWalksOff) {
    // All values are below the radius of 0.5, so part of the round bottom is still over the box
    // while the axis is already past its edge.
    for (const float overhang : {0.1f, 0.3f, 0.45f}) // of the capsule's axis beyond the edge
        for (const float drop : {0.0f, 1.0f}) {
            TestWorld tw;
            MakeGround(tw);
            MakeBox(tw, "Block", {0, 0.5f, 0}, {2, 1, 2}); // top at 1, edge at x = 1
            CharacterController& cc = MakeCharacter(tw, {1 + overhang, 1 + Skin + drop, 0});
            auto& rec = cc.GetGameObject().AddComponent<Recorder>();
            for (int i = 0; i < 30; ++i) {
                // Leaves only the hits of the last move for the checks below, after any drop has
                // ended.
                rec.calls.clear();
                cc.Move({0, -0.1f, 0});
            }
            const std::string where = fmt::format("overhang {} drop {}", overhang, drop);
            EXPECT_TRUE(cc.IsGrounded()) << where;
            ASSERT_FALSE(rec.calls.empty()) << where;
            EXPECT_EQ(rec.calls.back().other, "Block") << where;
            // The line from the edge to the capsule's axis is tilted, but the normal of the top
            // face must be reported, as handlers judge the ground by it.
            EXPECT_LT(Vector3::Angle(rec.calls.back().normal, Vector3::Up()), 0.5f) << where;
            EXPECT_NEAR(cc.GetTransform().Position().x, 1 + overhang, 1e-3f)
                << where << ": it does not slide off";
            // A loose bound, because a round bottom can sit lower beyond an edge. At overhang
            // 0.45, a sphere of radius 0.58 resting on the edge has its centre sqrt(0.58² - 0.45²)
            // = 0.37 above it, which puts the feet near 0.87 and not 1.08.
            EXPECT_GT(Feet(cc), 0.5f) << where;
            Walk(cc, {0.05f, 0, 0}, 40);
            EXPECT_NEAR(Feet(cc), Skin, 2e-3f) << where << ": walked off, it lands on the ground";
        }
}

TEST(CharacterControllerTest, FastFallsLandOnAThinBox) {
    // At 60 moves a second these are about 3.3 and 83 units per move, against a plate 0.2 thick.
    // Checking only the end position would pass straight through it, and with nothing below, a
    // miss cannot be hidden by other ground.
    for (const float speed : {200.0f, 5000.0f}) {
        TestWorld tw;
        MakeBox(tw, "Plate", {0, 0, 0}, {2, 0.2f, 2}); // top at 0.1, nothing below
        CharacterController& cc = MakeCharacter(tw, {0, 50, 0});
        for (int i = 0; i < 120; ++i)
            cc.Move({0, -speed / 60.0f, 0});
        EXPECT_NEAR(Feet(cc), 0.1f + Skin, 2e-3f) << speed;
        EXPECT_TRUE(cc.IsGrounded()) << speed;
    }
}

TEST(CharacterControllerTest, PositionWrittenToTheTransformSticks) {
    TestWorld tw;
    MakeGround(tw);
    CharacterController& cc = MakeCharacter(tw, {0, Skin, 0});
    Walk(cc, {0.1f, 0, 0}, 10);
    cc.GetTransform().Position({-20, 5, 3});
    cc.Move({0, -0.1f, 0});
    // The move starts from the written position: 5 - 0.1 = 4.9, with nothing in the way, so the
    // comparison can be exact.
    EXPECT_EQ(cc.GetTransform().Position(), (Vector3{-20, 4.9f, 3}));
    // The capsule's middle is 1 above the feet, at 4.9 + 1. The next probe lies in the middle of
    // where it stood after ten steps of 0.1.
    EXPECT_TRUE(Physics::CheckSphere({-20, 5.9f, 3}, 0.1f)) << "the capsule went with it";
    EXPECT_FALSE(Physics::CheckSphere({1, 1, 0}, 0.1f)) << "and left its old place";
    for (int i = 0; i < 100; ++i)
        cc.Move({0, -0.1f, 0});
    EXPECT_NEAR(Feet(cc), Skin, 2e-3f);
    EXPECT_NEAR(cc.GetTransform().Position().x, -20.0f, 1e-4f);
}

TEST(CharacterControllerTest, PlacedInsideABoxItIsPushedOut) {
    TestWorld tw;
    MakeGround(tw);
    MakeBox(tw, "Crate", {0, 0.5f, 0}, {1, 1, 1});
    CharacterController& cc = MakeCharacter(tw, {0, 0.8f, 0}); // feet 0.2 below the crate's top
    cc.Move({0, -Push, 0});
    // Although the move points down, the overlap is resolved upwards, and the character ends a
    // skin above the crate's top at 1.
    EXPECT_NEAR(Feet(cc), 1.0f + Skin, 0.01f);
    EXPECT_TRUE(cc.IsGrounded());
}

TEST(CharacterControllerTest, GroundedMoveReportsTheGroundLast) {
    TestWorld tw;
    MakeGround(tw);
    MakeBox(tw, "Wall", {2.5f, 2, 0}, {1, 4, 40});
    CharacterController& cc = MakeCharacter(tw, {0, Skin, 0});
    auto& rec = cc.GetGameObject().AddComponent<Recorder>();
    cc.Move({0, -Push, 0});
    // The wall stops the capsule at x = 1.42, after about 15 moves. From frame 21 on it is surely
    // being pressed, so only then is a wall hit required.
    for (int frame = 0; frame < 30; ++frame) {
        rec.calls.clear();
        cc.Move({0.1f, -Push, 0.05f});
        ASSERT_FALSE(rec.calls.empty()) << frame;
        EXPECT_EQ(rec.calls.back().other, "Ground") << frame;
        EXPECT_LT(Vector3::Angle(rec.calls.back().normal, Vector3::Up()), 0.5f) << frame;
        if (frame > 20) {
            ASSERT_GE(rec.calls.size(), 2u) << "the wall is touched too, earlier in the move";
            EXPECT_EQ(rec.calls.front().other, "Wall");
        }
    }
}

TEST(CharacterControllerTest, OwnHierarchyAndTriggersDoNotBlock) {
    TestWorld tw;
    MakeGround(tw);
    CharacterController& cc = MakeCharacter(tw, {0, Skin, 0});
    GameObject& child = tw.world().CreateObject("Shield");
    child.GetTransform().SetParent(&cc.GetTransform(), false);
    // The shield spans x from 0.4 to 0.8 and so overlaps the capsule of radius 0.5. If the
    // character's own children counted as obstacles, it would be stuck from the first move.
    child.GetTransform().LocalPosition({0.6f, 1, 0});
    child.AddComponent<BoxCollider>().Size({0.4f, 1, 1});
    MakeSphere(tw, "Cloud", {2, 1, 0}, 0.8f, true);
    Walk(cc, {0.1f, 0, 0}, 40);
    // 40 * 0.1 with nothing lost, although the way leads right through the trigger at x = 2.
    EXPECT_NEAR(cc.GetTransform().Position().x, 4.0f, 1e-3f);
}

TEST(CharacterControllerTest, BadMovesAreRefusedWithOneErrorLine) {
    TestWorld tw;
    MakeGround(tw);
    CharacterController& cc = MakeCharacter(tw, {0, Skin, 0});
    cc.Move({0, -Push, 0});
    cc.Move({std::nanf(""), 0, 0});
    EXPECT_EQ(TestWorld::ErrorsContaining("is not finite; the move is refused"), 1u);
    // Compared exactly: a refused move may not shift the position at all, and a NaN that got
    // through would fail any comparison.
    EXPECT_EQ(cc.GetTransform().Position(), (Vector3{0, Skin, 0}));
    cc.Enabled(false);
    // Refused for a different reason and with its own message, so each of the two errors is
    // counted once.
    cc.Move({1, 0, 0});
    EXPECT_EQ(TestWorld::ErrorsContaining("the controller is not enabled"), 1u);
    EXPECT_EQ(cc.GetTransform().Position(), (Vector3{0, Skin, 0}));
}

TEST(CharacterControllerTest, HandlerMayMoveOtherThingsAndThrow) {
    TestWorld tw;
    MakeGround(tw);
    CharacterController& cc = MakeCharacter(tw, {0, Skin, 0});
    auto& rec = cc.GetGameObject().AddComponent<Recorder>();
    int calls = 0;
    rec.hook = [&](Recorder&, const Recorder::Call&) {
        ++calls;
        // A nested Move would change the position while hits of the outer one are still being
        // handed out. Its refusal also ends the recursion, so the hook runs just once.
        cc.Move({1, 0, 0}); // refused: its hits are being reported
        throw std::runtime_error("boom");
    };
    cc.Move({0, -Push, 0});
    EXPECT_EQ(calls, 1);
    // Both errors are expected: the refusal logged inside the handler, and the exception, which is
    // caught and logged instead of leaving the outer Move.
    EXPECT_EQ(TestWorld::ErrorsContaining("called while its hits are reported"), 1u);
    EXPECT_EQ(TestWorld::ErrorsContaining("Exception in Recorder.OnControllerColliderHit on 'Player': boom"),
              1u);
    EXPECT_NEAR(cc.GetTransform().Position().x, 0.0f, 1e-5f);
}

} // namespace
} // namespace eng::test
