/*
 * Checks the matrix maths and the camera built on it, from single points up to which camera in a
 * scene is picked. The matrix tests compare products and inverses with the same sums done by
 * quaternion and vector. The camera tests place a camera through its object's transform and push
 * world points through view and projection. The last test loads a scene and switches cameras off
 * one by one.
 */
#include "engine/render/Camera.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng::test {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}

// A point is scaled, then rotated, then moved; a vector skips the move, which is why its expected
// value has no position term.
TEST(Matrix4x4, TrsPlacesPointsAsTheTransformDoes) {
    const Vector3 position(1, -2, 3), scale(2, 0.5f, 3);
    const Quaternion rotation = Quaternion::Euler(30, 60, -20);
    const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0.5f, -1, 2), Vector3(-3, 4, 0.25f)}) {
        ExpectNear(m.MultiplyPoint3x4(p), position + rotation * Vector3::Scale(scale, p));
        ExpectNear(m.MultiplyVector(p), rotation * Vector3::Scale(scale, p));
    }
    // In a product the rightmost matrix acts first, so scale stands last here; another order would
    // give another matrix for this uneven scale.
    ExpectNear((Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale))
                   .MultiplyPoint3x4(Vector3(1, 2, 3)),
               m.MultiplyPoint3x4(Vector3(1, 2, 3)));
}

// One matrix is a plain placement and the other a perspective, whose bottom row is not 0 0 0 1, so
// all sixteen entries of the product are compared.
TEST(Matrix4x4, InverseUndoesTheMatrix) {
    for (const Matrix4x4& m :
         {Matrix4x4::TRS(Vector3(4, 5, -6), Quaternion::Euler(10, 200, 45), Vector3(1, 2, 0.25f)),
          Matrix4x4::Perspective(60, 1.5f, 0.3f, 100)}) {
        const Matrix4x4 product = m.Inverse() * m;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(product(r, c), r == c ? 1.0f : 0.0f, 1e-4f) << r << "," << c;
    }
    // A zero scale on y flattens space and makes the determinant zero. Inverse then answers with
    // the identity, compared exactly.
    const Matrix4x4 flat = Matrix4x4::Scale(Vector3(1, 0, 1));
    EXPECT_EQ(flat.Inverse().m, Matrix4x4::Identity().m) << "a singular matrix has no inverse";
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { eng::RegisterRenderTypes(TypeRegistry::Default()); }
    TestWorld tw;

    // The angles are in degrees. The returned reference points at a component held by an object of
    // the test's world, so it must not outlive that world.
    Camera& MakeCamera(Vector3 position, Vector3 euler) {
        GameObject& go = tw.world().CreateObject("Eye");
        go.GetTransform().Position(position);
        go.GetTransform().EulerAngles(euler);
        return go.AddComponent<Camera>();
    }
    // Clip space after the divide: x right, y up, depth -1 at the near plane and +1 at the far one.
    static Vector3 Ndc(const Camera& c, float aspect, Vector3 world) {
        // The view matrix acts first, then the projection. MultiplyPoint is needed here for the
        // divide by w; the 3x4 variant used elsewhere leaves it out.
        return (c.ProjectionMatrix(aspect) * c.WorldToCameraMatrix()).MultiplyPoint(world);
    }
};

TEST_F(CameraTest, ProjectionMapsTheViewFrustumToClipSpace) {
    Camera& c = MakeCamera(Vector3::Zero(), Vector3::Zero());
    c.FieldOfView = 60;
    c.NearClipPlane = 0.5f;
    c.FarClipPlane = 50;
    const float aspect = 2.0f;
    // The field of view is the full vertical angle, so half of 60 degrees gives tan 30 = 0.577. At
    // depth 4 the top edge is at 2.309 and, with aspect 2, the side edge at 4.619.
    const float halfHeight = std::tan(30.0f * Mathf::Deg2Rad); // at depth 1
    struct Case {
        Vector3 world, ndc;
    };
    // A NaN depth marks a case where only x and y are checked, because depth between the two
    // planes is not linear.
    for (const Case& k : {
             Case{{0, 0, 0.5f}, {0, 0, -1}},
             Case{{0, 0, 50}, {0, 0, 1}},
             Case{{0, halfHeight * 4, 4}, {0, 1, std::nanf("")}},
             Case{{-halfHeight * aspect * 4, 0, 4}, {-1, 0, std::nanf("")}},
             Case{{halfHeight * aspect, -halfHeight, 1}, {1, -1, std::nanf("")}},
         }) {
        const Vector3 got = Ndc(c, aspect, k.world);
        EXPECT_NEAR(got.x, k.ndc.x, 1e-4f) << k.world;
        EXPECT_NEAR(got.y, k.ndc.y, 1e-4f) << k.world;
        if (!std::isnan(k.ndc.z)) {
            EXPECT_NEAR(got.z, k.ndc.z, 1e-4f) << k.world;
        }
    }
}

TEST_F(CameraTest, TheObjectsTransformPlacesTheCamera) {
    // Turned a quarter to the right, the camera looks along +x and its right is -z.
    Camera& c = MakeCamera(Vector3(0, 5, -10), Vector3(0, 90, 0));
    // The point lies 10 along world +x, which the turn makes straight ahead: camera space has +z
    // forward.
    ExpectNear(c.WorldToCameraMatrix().MultiplyPoint3x4(Vector3(10, 5, -10)), Vector3(0, 0, 10));
    // Two units towards world -z from the eye come out as 2 on the camera's x, its right.
    ExpectNear(c.WorldToCameraMatrix().MultiplyPoint3x4(Vector3(0, 5, -12)), Vector3(2, 0, 0));
    ExpectNear(c.WorldToCameraMatrix().MultiplyPoint3x4(Vector3(0, 8, -10)), Vector3(0, 3, 0));
    EXPECT_NEAR(Ndc(c, 1, Vector3(10, 5, -10)).x, 0, 1e-5f);
    EXPECT_GT(Ndc(c, 1, Vector3(10, 5, -11)).x, 0) << "to the camera's right shows right of centre";
}

TEST_F(CameraTest, SettingsOutOfRangeStillGiveAFiniteProjection) {
    Camera& c = MakeCamera(Vector3::Zero(), Vector3::Zero());
    // Each tuple breaks one setting: no angle, an angle past 180, a near plane at zero, a far
    // plane before the near one. The aspect of 0 passed below is out of range too.
    for (auto [fov, zNear, zFar] : {std::tuple{0.0f, 0.3f, 100.0f}, std::tuple{200.0f, 0.3f, 100.0f},
                                    std::tuple{60.0f, 0.0f, 100.0f}, std::tuple{60.0f, 5.0f, 1.0f}}) {
        c.FieldOfView = fov;
        c.NearClipPlane = zNear;
        c.FarClipPlane = zFar;
        for (float v : c.ProjectionMatrix(0.0f).m)
            EXPECT_TRUE(std::isfinite(v)) << fov << " " << zNear << " " << zFar;
    }
}

// Neither the disabled camera nor the tagged one on an inactive object counts. The tag wins over
// order, since First comes before Tagged in the scene.
TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstEnabledOne) {
    EXPECT_EQ(Camera::Main(), nullptr);
    tw.LoadScene(R"({"objects": [
        {"name": "Off", "components": [{"type": "Camera", "enabled": false}]},
        {"name": "Hidden", "active": false, "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "First", "components": [{"type": "Camera"}]},
        {"name": "Tagged", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})");
    EXPECT_EQ(Camera::Main(), &tw.Get<Camera>("Tagged"));
    tw.Get<Camera>("Tagged").Enabled(false);
    EXPECT_EQ(Camera::Main(), &tw.Get<Camera>("First"));
    // Tagged is still disabled from the step above, so no camera is left and the answer is null.
    tw.Object("First").SetActive(false);
    EXPECT_EQ(Camera::Main(tw.world()), nullptr);
}

} // namespace
} // namespace eng::test
