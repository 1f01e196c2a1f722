/*
 * Drives a camera brain through a small JSON scene and checks which virtual camera it follows and
 * what pose and field of view end up on the main camera. Each test loads a fresh copy of the
 * scene, changes priorities, active states or gains on the live objects, then steps frames,
 * because the brain's output is read only after a step. The expected positions follow from the
 * numbers in the scene text, so changing that text means recomputing them.
 */
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/RegisterCameraTypes.h"
#include "engine/camera/ThirdPersonFollow.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

// A main camera with a brain, the player's follow camera and two fixed shots (one starts off).
constexpr const char* RigScene = R"({"objects": [
  {"name": "Main", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "CameraBrain", "DefaultBlend": 1}]},
  {"name": "Player", "position": [0, 0, 0]},
  {"name": "PlayerCam", "components": [
     {"type": "VirtualCamera", "Priority": 10, "Follow": "@Player#Transform", "FieldOfView": 50},
     {"type": "ThirdPersonFollow", "CameraDistance": 4, "ShoulderOffset": [0, 1, 0], "Damping": [0, 0, 0]}]},
  {"name": "ShotA", "position": [10, 0, 0], "components": [
     {"type": "VirtualCamera", "Priority": 10, "FieldOfView": 30}, {"type": "FixedBody"}]},
  {"name": "ShotB", "active": false, "position": [0, 10, 0], "components": [
     {"type": "VirtualCamera", "Priority": 10, "LookAt": "@Player#Transform"}, {"type": "FixedBody"},
     {"type": "CameraNoise"}]}]})";

class CameraRigTest : public ::testing::Test {
protected:
    // The component types must be registered before the scene loads, since the scene names them by
    // string and an unregistered name is a content error.
    void SetUp() override {
        RegisterRenderTypes(TypeRegistry::Default());
        RegisterCameraTypes(TypeRegistry::Default());
        tw.LoadScene(RigScene);
    }
    Vector3 Eye() { return tw.Object("Main").GetTransform().Position(); }
    VirtualCamera* Live() { return tw.Get<CameraBrain>("Main").ActiveVirtualCamera(); }
    TestWorld tw;
};

TEST_F(CameraRigTest, HighestPriorityWinsAndTiesGoToTheMostRecentlyEnabled) {
    tw.StepFrames(1);
    EXPECT_EQ(Live(), &tw.Get<VirtualCamera>("ShotA")) << "same priority, enabled later in the scene";
    EXPECT_EQ(Eye(), Vector3(10, 0, 0)) << "the first live camera is a cut";
    EXPECT_FLOAT_EQ(tw.Get<Camera>("Main").FieldOfView, 30.0f);

    tw.Object("ShotB").SetActive(true);
    tw.StepFrames(1);
    EXPECT_EQ(Live(), &tw.Get<VirtualCamera>("ShotB"));
    tw.Object("ShotB").SetActive(false);
    tw.StepFrames(1);
    EXPECT_EQ(Live(), &tw.Get<VirtualCamera>("ShotA")) << "switching it off goes back";

    tw.Get<VirtualCamera>("PlayerCam").Priority = 11;
    tw.StepFrames(1);
    EXPECT_EQ(Live(), &tw.Get<VirtualCamera>("PlayerCam"));
}

TEST_F(CameraRigTest, ASwitchBlendsWithAnEaseOverTheDefaultTime) {
    // The first frame cuts to ShotA, so the blend below starts from a settled (10, 0, 0) with a
    // field of view of 30.
    tw.StepFrames(1, 0.1);
    tw.Get<VirtualCamera>("PlayerCam").Priority = 20; // the follow camera stands at (0, 1, -4)
    // Five frames of 0.1 cover half of the one-second DefaultBlend, which is why the weight is
    // Ease(0.5).
    tw.StepFrames(5, 0.1);
    EXPECT_TRUE(tw.Get<CameraBrain>("Main").IsBlending());
    const float w = CameraBrain::Ease(0.5f);
    EXPECT_NEAR(Eye().x, 10.0f + (0.0f - 10.0f) * w, 1e-4f);
    EXPECT_NEAR(Eye().z, -4.0f * w, 1e-4f);
    EXPECT_NEAR(tw.Get<Camera>("Main").FieldOfView, 30.0f + 20.0f * w, 1e-3f);
    tw.StepFrames(5, 0.1);
    EXPECT_FALSE(tw.Get<CameraBrain>("Main").IsBlending());
    EXPECT_NEAR((Eye() - Vector3(0, 1, -4)).Magnitude(), 0.0f, 1e-4f);
    // The ease is the cubic 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(CameraBrain::Ease(0.25f), 0.15625f, 1e-6f);
}

TEST_F(CameraRigTest, ThirdPersonFollowKeepsItsDistanceBehindTheTargetAndIsFoundByTheQuery) {
    VirtualCamera& cam = tw.Get<VirtualCamera>("PlayerCam");
    ASSERT_NE(cam.ThirdPersonBody(), nullptr);
    EXPECT_EQ(tw.Get<VirtualCamera>("ShotA").ThirdPersonBody(), nullptr) << "a fixed body is not one";
    cam.Priority = 20;
    // A zero blend time turns the switch into a cut, so one frame is enough to reach the final
    // pose.
    tw.Get<CameraBrain>("Main").DefaultBlend = 0;
    tw.Object("Player").GetTransform().LocalEulerAngles(Vector3(0, 90, 0)); // facing +x
    tw.StepFrames(1);
    // Facing +x, four units behind the player is x = -4, and the shoulder offset adds the height
    // of 1.
    EXPECT_NEAR((Eye() - Vector3(-4, 1, 0)).Magnitude(), 0.0f, 1e-4f);
    cam.ThirdPersonBody()->CameraDistance = 10;
    tw.StepFrames(1);
    EXPECT_NEAR((Eye() - Vector3(-10, 1, 0)).Magnitude(), 0.0f, 1e-4f);
}

TEST_F(CameraRigTest, NoiseGainsAtZeroGiveAStillCamera) {
    tw.Get<CameraBrain>("Main").DefaultBlend = 0;
    tw.Object("ShotB").SetActive(true);
    tw.StepFrames(3);
    const Vector3 a = Eye();
    tw.StepFrames(3);
    EXPECT_GT((Eye() - a).Magnitude(), 1e-5f) << "the noise shakes the shot";

    CameraNoise& noise = tw.Get<CameraNoise>("ShotB");
    // Either gain at zero must freeze the camera: first no amplitude, then full amplitude with no
    // progress through the noise.
    for (auto gains : {std::pair{0.0f, 1.0f}, std::pair{1.0f, 0.0f}}) {
        noise.AmplitudeGain = gains.first;
        noise.FrequencyGain = gains.second;
        // One frame applies the new gains before the reference pose is taken. The frozen pose may
        // keep an offset when only the frequency is zero, so it is compared with itself and not
        // with the shot's position.
        tw.StepFrames(1);
        const Vector3 p = Eye();
        const Quaternion r = tw.Object("Main").GetTransform().Rotation();
        tw.StepFrames(5);
        EXPECT_EQ(Eye(), p) << gains.first << " " << gains.second;
        EXPECT_EQ(tw.Object("Main").GetTransform().Rotation(), r);
    }
    // Only zero amplitude removes the offset as well, so the shot's own position and aim can be
    // checked here.
    noise.AmplitudeGain = 0;
    tw.StepFrames(1);
    const Vector3 still = Eye();
    EXPECT_NEAR((still - Vector3(0, 10, 0)).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(tw.Object("Main").GetTransform().Forward().y, -1.0f, 1e-4f) << "aimed at the player below";
}

} // namespace
} // namespace eng::test
