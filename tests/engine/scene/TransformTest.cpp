/*
 * Checks the arithmetic and the tree rules of transforms. World poses are worked out from the
 * parent chain and written back through it, so the tests set values on one side and read them on
 * the other, after moving, turning, scaling or reparenting. The rest covers pose versions, the
 * refusal of cycles, and paths that lead from an object to its descendants.
 */
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

TEST(TransformTest, ChildFollowsParentPoseAndScale) {
    TestWorld tw;
    Transform& parent = tw.world().CreateObject("parent").GetTransform();
    Transform& child = tw.world().CreateObject("child").GetTransform();
    child.SetParent(&parent, false);
    child.LocalPosition({0, 0, 1});
    parent.Position({10, 0, 0});
    parent.EulerAngles({0, 90, 0});
    parent.LocalScale({2, 2, 2});
    // The child's local (0, 0, 1) is scaled by 2 to z = 2, turned by the yaw into x = 2, and moved
    // by the parent's 10 to x = 12.
    EXPECT_EQ(child.Position(), (Vector3{12, 0, 0})) << "yaw +90 turns forward into right";
    EXPECT_EQ(child.Forward(), Vector3::Right());
    EXPECT_EQ(child.LossyScale(), (Vector3{2, 2, 2}));
    // Going the other way, the parent's position leaves (0, 4, 0), the yaw does not affect y, and
    // dividing by the scale of 2 gives a local y of 2.
    child.Position({10, 4, 0});
    EXPECT_EQ(child.LocalPosition(), (Vector3{0, 2, 0}));
    EXPECT_EQ(child.InverseTransformPoint(child.Position()), Vector3::Zero());
}

TEST(TransformTest, EulerAnglesReadBackInZeroTo360) {
    TestWorld tw;
    Transform& t = tw.world().CreateObject("t").GetTransform();
    struct Case {
        Vector3 in, out;
    };
    // Angles are brought into range by whole turns: 370 reads back as 10, and -5 as 355.
    for (const Case& c : {Case{{0, -90, 0}, {0, 270, 0}}, Case{{-30, 0, 0}, {330, 0, 0}},
                          Case{{10, 370, -5}, {10, 10, 355}}, Case{{0, 0, 0}, {0, 0, 0}}}) {
        t.EulerAngles(c.in);
        const Vector3 e = t.EulerAngles();
        EXPECT_NEAR(e.x, c.out.x, 1e-3) << c.in;
        EXPECT_NEAR(e.y, c.out.y, 1e-3) << c.in;
        EXPECT_NEAR(e.z, c.out.z, 1e-3) << c.in;
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseAndMovesTheScene) {
    TestWorld tw;
    Transform& a = tw.world().CreateObject("a").GetTransform();
    a.Position({5, 0, 0});
    a.EulerAngles({0, 45, 0});
    Transform& b = tw.world().CreateObject("b").GetTransform();
    b.Position({1, 2, 3});
    // Without a second argument SetParent keeps the world position, so the local one is recomputed
    // against a's offset and yaw, and again on the way out.
    b.SetParent(&a);
    EXPECT_EQ(b.Position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(b.GetGameObject().GetScene(), a.GetGameObject().GetScene());
    b.SetParent(nullptr);
    EXPECT_EQ(b.Position(), (Vector3{1, 2, 3}));
    a.SetParent(&b);
    // a already hangs under b, so this would close a loop. The request is refused and logged.
    b.SetParent(&a);
    EXPECT_EQ(TestWorld::ErrorsContaining("own descendant"), 1u);
}

TEST(TransformTest, MovingAParentChangesTheChildsPoseVersion) {
    TestWorld tw;
    Transform& a = tw.world().CreateObject("a").GetTransform();
    Transform& b = tw.world().CreateObject("b").GetTransform();
    b.SetParent(&a);
    (void)b.Position();
    // Versions are compared for being different and not by value, so the tests do not depend on
    // how far a move advances them.
    const auto before = b.PoseVersion();
    a.Position({0, 1, 0});
    EXPECT_NE(b.PoseVersion(), before);
    EXPECT_EQ(b.Position(), (Vector3{0, 1, 0}));
    const auto again = b.PoseVersion();
    a.Position({0, 2, 0}); // the child is still dirty from the last move
    EXPECT_NE(b.PoseVersion(), again);
    EXPECT_EQ(b.Position(), (Vector3{0, 2, 0}));
}

TEST(TransformTest, LookAtAndFindByPath) {
    TestWorld tw;
    Transform& t = tw.world().CreateObject("root").GetTransform();
    Transform& c = tw.world().CreateObject("c").GetTransform();
    Transform& d = tw.world().CreateObject("d").GetTransform();
    c.SetParent(&t);
    d.SetParent(&c);
    t.LookAt(Vector3{0, 0, -10});
    EXPECT_EQ(t.Forward(), Vector3::Back());
    EXPECT_EQ(t.Find("c/d"), &d);
    // A path starts at the direct children of the object searched, and d is a grandchild.
    EXPECT_EQ(t.Find("d"), nullptr);
    EXPECT_EQ(d.PathFromRoot(), "root/c/d");
    // PathFromRoot includes the root's own name but Find does not expect it, so the five
    // characters of "root/" are cut off.
    EXPECT_EQ(t.Find(d.PathFromRoot().substr(5)), &d) << "the path leads back to the object";
    EXPECT_EQ(d.GetSiblingIndex(), 0u);
}

} // namespace
} // namespace eng::test
