/*
 * Checks how overlap tests and sphere casts see the colliders in a world, how faults in colliders
 * or queries are reported, and when changes become visible. A test builds objects with the
 * helpers, then calls the static Physics functions, which take no world argument. Edits to poses,
 * sizes and enabled states are queried straight away, without stepping a frame, so the physics
 * side has to catch up inside the query. Destruction is the exception and needs a frame to end.
 */
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/LayerMask.h"
#include "tests/engine/physics/Recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace eng::test {
namespace {

class QueryTest : public ::testing::Test {
protected:
    // The name must be registered before a test body runs, since the tests turn "Ground" into a
    // layer or a mask by looking it up. TearDown clears it again so the name does not leak into
    // other tests.
    void SetUp() override { LayerMask::SetLayerName(8, "Ground"); }
    void TearDown() override { LayerMask::Reset(); }
    TestWorld tw;
};

TEST_F(QueryTest, CheckSphereHonoursTheLayerMaskAndTriggers) {
    MakeGround(tw).Layer(LayerMask::NameToLayer("Ground"));
    // Stays on its default layer, so the ground mask leaves it out even when triggers are allowed.
    MakeSphere(tw, "Egg", {5, 1, 0}, 0.5f, true);
    const std::uint32_t ground = LayerMask::GetMask({"Ground"});
    const std::uint32_t everything = Physics::AllLayers;
    struct Case {
        Vector3 centre;
        float radius;
        std::uint32_t mask;
        bool ignoreTriggers;
        bool hit;
    };
    // The ground's top is y = 0, so a radius of 0.28 reaches it from 0.27 (lowest point -0.01) but
    // not from 0.29 (0.01 above). The egg and the probe touch while their centres are less than
    // 0.5 + 0.1 = 0.6 apart: 0.55 hits, 0.65 misses.
    for (const Case c : {
             Case{{0, 0.1f, 0}, 0.28f, ground, true, true},
             Case{{0, 0.27f, 0}, 0.28f, ground, true, true},
             Case{{0, 0.29f, 0}, 0.28f, ground, true, false},
             Case{{0, 0.1f, 0}, 0.28f, LayerMask::GetMask({"Default"}), true, false},
             Case{{5, 1, 0}, 0.1f, everything, false, true},
             Case{{5, 1, 0}, 0.1f, everything, true, false},
             Case{{5, 1, 0}, 0.1f, ground, false, false},
             Case{{5.55f, 1, 0}, 0.1f, everything, false, true},
             Case{{5.65f, 1, 0}, 0.1f, everything, false, false},
         })
        EXPECT_EQ(Physics::CheckSphere(c.centre, c.radius, c.mask, c.ignoreTriggers), c.hit)
            << c.centre << " r " << c.radius << " mask " << c.mask << " ignoreTriggers " << c.ignoreTriggers;
}

TEST_F(QueryTest, CheckSphereFollowsRotationScaleAndMovesAtOnce) {
    GameObject& box = MakeBox(tw, "Diamond", {0, 0, 0}, {2, 2, 2}, Quaternion::Euler(0, 45, 0));
    // A point inside the unturned box's corner is outside the turned one.
    EXPECT_FALSE(Physics::CheckSphere({0.95f, 0, 0.95f}, 0.05f));
    // Half the diagonal of a 2 by 2 square is the square root of 2, about 1.41; unturned, the box
    // would end at x = 1 and miss this probe.
    EXPECT_TRUE(Physics::CheckSphere({1.35f, 0, 0}, 0.05f)) << "the turned corner reaches x = 1.41";
    box.GetTransform().LocalScale({3, 1, 1});
    // The probe lies about 2.83 from the centre along the box's own x, inside the new half length
    // of 3. Its mirror image below is equally far along the box's z, where the half length is
    // still 1.
    EXPECT_TRUE(Physics::CheckSphere({2.0f, 0, -2.0f}, 0.05f)) << "scaled along its own (turned) x";
    EXPECT_FALSE(Physics::CheckSphere({2.0f, 0, 2.0f}, 0.05f));
    box.GetTransform().Position({100, 0, 0});
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.5f)) << "no frame is needed to see a move";
    EXPECT_TRUE(Physics::CheckSphere({100, 0, 0}, 0.5f));
    GameObject& parent = tw.world().CreateObject("Parent");
    // The parent has not been moved yet, so attaching leaves the box at x = 100; lifting the
    // parent by 50 then carries it to (100, 50, 0).
    box.GetTransform().SetParent(&parent.GetTransform());
    parent.GetTransform().Position({0, 50, 0});
    EXPECT_TRUE(Physics::CheckSphere({100, 50, 0}, 0.5f)) << "moving a parent moves the collider";
}

TEST_F(QueryTest, CheckSphereSeesCapsulesAndControllers) {
    GameObject& go = tw.world().CreateObject("Pillar");
    auto& capsule = go.AddComponent<CapsuleCollider>();
    // Lays the capsule along x, where a height of 4 reaches x = 2. The miss at y = 0.7 proves the
    // axis, as an upright capsule would contain that point.
    capsule.Direction(0);
    capsule.Height(4);
    EXPECT_TRUE(Physics::CheckSphere({1.9f, 0, 0}, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0.7f, 0}, 0.1f));
    MakeCharacter(tw, {10, 0, 0});
    // The character's capsule runs from y = 0 to y = 2: a probe at 1.9 overlaps its top, while one
    // at 2.2 ends at 2.1, clear of it.
    EXPECT_TRUE(Physics::CheckSphere({10, 1.9f, 0}, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere({10, 2.2f, 0}, 0.1f));
}

TEST_F(QueryTest, SphereCastFindsTheGroundBelowTheFeet) {
    MakeGround(tw).Layer(LayerMask::NameToLayer("Ground"));
    MakeBox(tw, "Crate", {0, 1.5f, 0}, {1, 1, 1}); // the cast starts inside it
    RaycastHit hit;
    // The sphere's lowest point starts at y = 0.5, so it travels 0.5 before touching the ground,
    // within the reach of 0.65. Distance is that travel, not the distance from the start to the
    // contact point.
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.5f, Vector3::Down(), hit, 0.65f));
    EXPECT_EQ(hit.GetTransform().GetGameObject().Name(), "Ground")
        << "a collider overlapping the start is not hit";
    EXPECT_NEAR(hit.Distance(), 0.5f, 2e-3f);
    EXPECT_EQ(hit.Normal(), Vector3::Up());
    EXPECT_NEAR(hit.Point().y, 0.0f, 2e-3f);
    // From 1.2 the sphere would have to travel 0.7, more than the 0.65 allowed.
    EXPECT_FALSE(Physics::SphereCast({0, 1.2f, 0}, 0.5f, Vector3::Down(), hit, 0.65f)) << "out of reach";
    EXPECT_FALSE(
        Physics::SphereCast({0, 1, 0}, 0.5f, Vector3::Down(), hit, 0.65f, LayerMask::GetMask({"Default"})));
    EXPECT_TRUE(Physics::SphereCast({0, 1, 0}, 0.5f, {0, -3, 0}, hit, 0.65f))
        << "the direction's length is ignored";
}

// Each case breaks a good crate, checks that it drops out with a single error, then repairs it and
// expects it back. The faults cover both the collider's own values and the pose or scale of its
// object.
TEST_F(QueryTest, BadCollidersAreRefusedWithOneErrorLineAndLeftOut) {
    struct Case {
        const char* what;
        std::function<void(GameObject&)> spoil;
        std::function<void(GameObject&)> mend;
        // Part of the expected error line, matched as a substring, so some cases give the full
        // text and others a fragment.
        const char* error;
    };
    const Case cases[] = {
        {"zero size",
         [](GameObject& g) {
             g.GetComponent<BoxCollider>()->Size({0, 1, 1});
         },
         [](GameObject& g) {
             g.GetComponent<BoxCollider>()->Size({1, 1, 1});
         },
         "BoxCollider on 'Crate': Size (0.00, 1.00, 1.00) is not a positive size; it is left out of the "
         "physics world"},
        {"negative size",
         [](GameObject& g) {
             g.GetComponent<BoxCollider>()->Size({1, -2, 1});
         },
         [](GameObject& g) {
             g.GetComponent<BoxCollider>()->Size({1, 1, 1});
         },
         "is not a positive size"},
        {"not a number",
         [](GameObject& g) {
             g.GetTransform().Position({std::nanf(""), 0, 0});
         },
         [](GameObject& g) {
             g.GetTransform().Position({0, 0, 0});
         },
         "BoxCollider on 'Crate': its object's pose is not finite; it is left out of the physics world"},
        {"infinite",
         [](GameObject& g) {
             g.GetTransform().Position({0, INFINITY, 0});
         },
         [](GameObject& g) {
             g.GetTransform().Position({0, 0, 0});
         },
         "its object's pose is not finite"},
        {"zero scale",
         [](GameObject& g) {
             // One flattened axis is enough to leave the box without volume, although its Size is
             // still valid.
             g.GetTransform().LocalScale({1, 0, 1});
         },
         [](GameObject& g) {
             g.GetTransform().LocalScale({1, 1, 1});
         },
         "its object's scale leaves it no size"},
        {"bad centre",
         [](GameObject& g) {
             g.GetComponent<BoxCollider>()->Center({0, NAN, 0});
         },
         [](GameObject& g) {
             g.GetComponent<BoxCollider>()->Center({0, 0, 0});
         },
         "Center (0.00, nan, 0.00)"},
    };
    for (const Case& c : cases) {
        // A world for each case keeps body counts apart. The queries below must reach this world
        // and not the fixture's, and the total of one error means that earlier cases' errors must
        // not linger.
        TestWorld world;
        GameObject& crate = MakeBox(world, "Crate", {0, 0, 0}, {1, 1, 1});
        PhysicsWorld& physics = PhysicsWorld::Of(world.world());
        // Shows the crate was accepted at first, so a count of zero later is due to the spoiling.
        ASSERT_EQ(physics.BodyCount(), 1u);
        c.spoil(crate);
        // Repeats the query and the frame while the fault persists, to catch an error that is
        // logged again on each attempt.
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.2f)) << c.what;
            world.StepFrames(1);
        }
        EXPECT_EQ(physics.BodyCount(), 0u) << c.what;
        EXPECT_EQ(TestWorld::ErrorsContaining(c.error), 1u) << c.what;
        // The total is checked as well as the match, so a second, differently worded complaint
        // about the same fault also fails.
        EXPECT_EQ(TestWorld::Errors().size(), 1u) << c.what;
        c.mend(crate);
        // No frame is stepped after mending; the query itself has to bring the collider back.
        EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.2f)) << c.what << ": back once mended";
        EXPECT_EQ(physics.BodyCount(), 1u) << c.what;
    }
}

TEST_F(QueryTest, BadQueriesAreRefusedWithOneErrorLine) {
    MakeGround(tw);
    RaycastHit hit;
    EXPECT_FALSE(Physics::CheckSphere({NAN, 0, 0}, 1));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, -1));
    EXPECT_FALSE(Physics::SphereCast({0, 5, 0}, 0.5f, {0, NAN, 0}, hit, 10));
    // One error for each refused call: a centre that is not a number, a negative radius and a
    // direction that is not a number.
    EXPECT_EQ(TestWorld::Errors().size(), 3u);
    // A zero direction is treated as a plain miss rather than an error, so the count stays at 3 to
    // the end of the test.
    EXPECT_FALSE(Physics::SphereCast({0, 5, 0}, 0.5f, Vector3::Zero(), hit, 10)) << "no direction: no hit";
    EXPECT_TRUE(Physics::SphereCast({0, 5, 0}, 0.5f, Vector3::Down(), hit)) << "no distance given: unlimited";
    EXPECT_EQ(TestWorld::Errors().size(), 3u);
}

// Disabling the component and deactivating its object both act on the next query and can be
// undone.
TEST_F(QueryTest, SwitchedOffOrDestroyedCollidersLeaveTheWorld) {
    GameObject& crate = MakeBox(tw, "Crate", {0, 0, 0}, {1, 1, 1});
    auto& box = *crate.GetComponent<BoxCollider>();
    box.Enabled(false);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.2f));
    box.Enabled(true);
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.2f));
    crate.SetActive(false);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.2f));
    crate.SetActive(true);
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.2f));
    tw.world().Destroy(crate);
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.2f)) << "destruction takes effect at the end of the frame";
    tw.StepFrames(1);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.2f));
    // Checks the body itself is gone, not just hidden from queries.
    EXPECT_EQ(PhysicsWorld::Of(tw.world()).BodyCount(), 0u);
}

} // namespace
} // namespace eng::test
