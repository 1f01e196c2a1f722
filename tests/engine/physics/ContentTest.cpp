/*
 * Checks that colliders, bodies and controllers can be written as scene data or copied from a
 * template, and that bad sizes are refused. The fixture registers the physics types so that
 * LoadScene can find them by name. The results are then read in two ways: through the component
 * getters, and through CheckSphere queries that show where the shapes really are in the world.
 * Authoring mistakes appear as logged errors, with no body created.
 */
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "tests/engine/physics/Recorder.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

class PhysicsContentTest : public ::testing::Test {
protected:
    // Repeated for each test on the shared default registry, so a second registration must do no
    // harm.
    void SetUp() override { RegisterPhysicsTypes(TypeRegistry::Default()); }
    TestWorld tw;
};

TEST_F(PhysicsContentTest, ComponentsAreAuthoredByFieldName) {
    tw.LoadScene(R"({"objects": [
        {"name": "Step", "position": [0, -1, 0], "scale": [4, 2, 4],
         "components": [{"type": "BoxCollider", "Size": [1, 0.5, 1], "Center": [0, 0.25, 0]}]},
        {"name": "Egg", "position": [3, 1, 0],
         "components": [{"type": "SphereCollider", "Radius": 0.3, "IsTrigger": true}]},
        {"name": "Pillar", "position": [-3, 0, 0],
         "components": [{"type": "CapsuleCollider", "Radius": 0.25, "Height": 3, "Direction": 2}]},
        {"name": "Player", "position": [0, 2, 0],
         "components": [{"type": "CharacterController", "Radius": 0.3, "Height": 1.6, "Center": [0, 0.8, 0],
                         "SlopeLimit": 50, "StepOffset": 0.2, "SkinWidth": 0.05}]},
        {"name": "Ball", "position": [6, 3, 0],
         "components": [{"type": "SphereCollider"}, {"type": "Rigidbody", "Mass": 3, "UseGravity": false}]}
    ]})");
    EXPECT_TRUE(TestWorld::Errors().empty());
    auto& box = tw.Get<BoxCollider>("Step");
    EXPECT_EQ(box.Size(), (Vector3{1, 0.5f, 1}));
    // Size times scale gives 4 x 1 x 4. The centre offset is scaled as well: -1 + 0.25 * 2 = -0.5,
    // so the box spans y from -1 to 0 and reaches 2 in x and z. The probe sits just inside that
    // corner.
    EXPECT_TRUE(Physics::CheckSphere({1.9f, -0.1f, 1.9f}, 0.05f))
        << "scaled to 4 x 1 x 4, raised by its centre";
    // Has to run before the player drops, because the capsule would then stand in the probed spot.
    EXPECT_FALSE(Physics::CheckSphere({0, 0.1f, 0}, 0.05f)) << "its top is at y = 0";
    EXPECT_TRUE(tw.Get<SphereCollider>("Egg").IsTrigger());
    // The last argument leaves triggers out of the query, so the egg is not found at its own
    // centre.
    EXPECT_FALSE(Physics::CheckSphere({3, 1, 0}, 0.1f, Physics::AllLayers, true));
    // Direction 2 lays the capsule along z, where a height of 3 reaches 1.5 each way. Upright,
    // with radius 0.25, it would miss a probe at z = 1.4.
    EXPECT_TRUE(Physics::CheckSphere({-3, 0, 1.4f}, 0.05f));
    auto& cc = tw.Get<CharacterController>("Player");
    EXPECT_FLOAT_EQ(cc.SlopeLimit(), 50);
    EXPECT_FLOAT_EQ(cc.StepOffset(), 0.2f);
    EXPECT_FLOAT_EQ(cc.SkinWidth(), 0.05f);
    // Far more than the 2 units down to the step, so the step's top ends the move. The capsule is
    // 1.6 high with its centre at 0.8, so the object's position is at its feet.
    cc.Move({0, -5, 0});
    EXPECT_NEAR(cc.GetTransform().Position().y, 0.05f, 2e-3f) << "it stands a skin above the step's top";
    auto& ball = tw.Get<Rigidbody>("Ball");
    EXPECT_FLOAT_EQ(ball.Mass(), 3);
    tw.StepFrames(10);
    EXPECT_EQ(ball.GetTransform().Position(), (Vector3{6, 3, 0})) << "no gravity for it";
    EXPECT_EQ(ball.GetComponent<SphereCollider>()->AttachedRigidbody(), &ball);
}

TEST_F(PhysicsContentTest, InstantiatedCopiesCarryTheirColliders) {
    GameObject& templ = tw.world().CreateTemplateObject("EggTemplate");
    auto& sphere = templ.AddComponent<SphereCollider>();
    sphere.Radius(0.4f);
    sphere.IsTrigger(true);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f)) << "templates are never in the world";
    GameObject& a = tw.world().Instantiate(templ, Vector3{1, 0, 0}, Quaternion::Identity());
    GameObject& b = tw.world().Instantiate(templ, Vector3{5, 0, 0}, Quaternion::Identity());
    EXPECT_FLOAT_EQ(b.GetComponent<SphereCollider>()->Radius(), 0.4f);
    // Radius 0.4 around x = 1 reaches 1.4, so a tiny probe at 1.35 hits. The probe at 5.35 does
    // the same for the other copy.
    EXPECT_TRUE(Physics::CheckSphere({1.35f, 0, 0}, 0.01f));
    EXPECT_TRUE(Physics::CheckSphere({5.35f, 0, 0}, 0.01f));
    // The trigger flag was copied too, since a query that skips triggers finds nothing here.
    EXPECT_FALSE(Physics::CheckSphere({5, 0, 0}, 0.1f, Physics::AllLayers, true));
    tw.world().DestroyImmediate(a);
    EXPECT_FALSE(Physics::CheckSphere({1, 0, 0}, 0.1f));
}

TEST_F(PhysicsContentTest, BadAuthoredSizesAreOneErrorEach) {
    tw.LoadScene(R"({"objects": [
        {"name": "Flat", "components": [{"type": "BoxCollider", "Size": [1, 0, 1]}]},
        {"name": "Dot", "components": [{"type": "SphereCollider", "Radius": -0.5}]},
        {"name": "Bad", "components": [{"type": "CharacterController", "SkinWidth": 0}]},
        {"name": "Stick", "components": [{"type": "CapsuleCollider", "Direction": 3}]}
    ]})");
    // Several frames, so an error repeated per frame would push the count above four.
    tw.StepFrames(3);
    EXPECT_EQ(TestWorld::Errors().size(), 4u);
    EXPECT_EQ(
        TestWorld::ErrorsContaining("BoxCollider on 'Flat': Size (1.00, 0.00, 1.00) is not a positive size"),
        1u);
    EXPECT_EQ(TestWorld::ErrorsContaining("SphereCollider on 'Dot': Radius -0.5 is not a positive size"), 1u);
    EXPECT_EQ(TestWorld::ErrorsContaining("CharacterController on 'Bad': SkinWidth 0 is not a positive size"),
              1u);
    EXPECT_EQ(
        TestWorld::ErrorsContaining("CapsuleCollider on 'Stick': Direction 3 is not 0 (x), 1 (y) or 2 (z)"),
        1u);
    // A refused shape leaves no body behind in the physics world.
    EXPECT_EQ(PhysicsWorld::Of(tw.world()).BodyCount(), 0u);
}

} // namespace
} // namespace eng::test
