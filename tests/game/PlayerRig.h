#pragma once
// A small play scene for the player's tests, built in code: a ground layer, the screen manager with a
// joystick (driven through its input), a main camera, and a character shaped like the templates: a
// 2-unit capsule, a body, a camera pivot and target, a run smoke and an animator whose controller has
// every parameter the controller writes and no transitions, so that triggers stay set to be read.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/camera/RegisterCameraTypes.h"
#include "engine/core/ProcessStatics.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/RegisterFxTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/scene/LayerMask.h"
#include "engine/storage/SaveStore.h"
#include "game/flow/GameManager.h"
#include "game/player/Joystick.h"
#include "game/player/RegisterGamePlayerTypes.h"
#include "game/player/ThirdPersonController.h"
#include "game/save/GameDataManager.h"
#include "game/ui/UIManager.h"
#include "tests/engine/physics/Recorder.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <optional>

namespace player_test {

using eng::Vector2;
using eng::Vector3;
using eng::test::TestWorld;

constexpr double Dt = 1.0 / 60.0;
constexpr int GroundLayer = 9; // "Ground", as the project names it
// The head sphere at the top of the 2-unit capsule, as the templates have it.
constexpr float TemplateHeadOffset = -1.86f;

constexpr const char* AnimatorJson = R"({"asset": "AnimatorController", "DefaultState": "Idle",
  "Parameters": [{"Name": "IsAlive", "Type": "Bool"}, {"Name": "OnGround", "Type": "Bool"},
                 {"Name": "Velocity", "Type": "Float"}, {"Name": "WalkSpeed", "Type": "Float"},
                 {"Name": "RandomIdle", "Type": "Float"},
                 {"Name": "Falling", "Type": "Trigger"}, {"Name": "Jump", "Type": "Trigger"},
                 {"Name": "PushBack", "Type": "Trigger"}, {"Name": "Dead", "Type": "Trigger"},
                 {"Name": "Resurrection", "Type": "Trigger"}, {"Name": "GetUp", "Type": "Trigger"},
                 {"Name": "Idle", "Type": "Trigger"}],
  "States": [{"Name": "Idle"}]})";

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::TypeRegistry& types = eng::TypeRegistry::Default();
        eng::RegisterAnimTypes(types);
        eng::RegisterCameraTypes(types);
        eng::RegisterFxTypes(types);
        eng::RegisterPhysicsTypes(types);
        RegisterGamePlayerTypes(types);
        eng::SaveStore::SetDirectory(folder.Path());
        tw.emplace();
        eng::LayerMask::SetLayerName(GroundLayer, "Ground");
        tw->content().LoadFromText("Anim/Test/Player", AnimatorJson);
    }
    void TearDown() override {
        tw.reset();
        eng::ProcessStatics::ResetAll(); // closes the store before its folder goes
    }

    // A new world for the next case of a table.
    void Fresh() {
        TearDown();
        SetUp();
    }
    TestWorld& W() { return *tw; }
    void Step(int frames = 1) { tw->StepFrames(frames, Dt); }

    eng::GameObject& Ground(Vector3 centre = {0, -0.5f, 0}, Vector3 size = {100, 1, 100}) {
        eng::GameObject& g = eng::test::MakeBox(*tw, "Ground", centre, size);
        g.Layer(GroundLayer);
        return g;
    }
    // The screen manager and its joystick; the stick has no canvas, so its input is set by hand.
    Joystick& Screens() {
        eng::GameObject& ui = tw->world().CreateObject("UI");
        Joystick& made = tw->world().CreateObject("Stick").AddComponent<Joystick>();
        ui.AddComponent<UIManager>().MyJoystick = &made;
        return made;
    }
    eng::GameObject& MainCam(float yaw = 0) {
        eng::GameObject& cam = tw->world().CreateObject("Camera");
        cam.AddComponent<eng::Camera>();
        cam.GetTransform().EulerAngles({0, yaw, 0});
        return cam;
    }
    GameManager& Game() { return tw->world().CreateObject("Game").AddComponent<GameManager>(); }
    GameDataManager& Data() { return tw->world().CreateObject("Data").AddComponent<GameDataManager>(); }

    // The character with its feet at `feet`, on the layer 0 (not a ground layer).
    ThirdPersonController& Character(Vector3 feet = {0, 0.08f, 0}) {
        eng::GameObject& root = tw->world().CreateObject("Player");
        root.Tag("Player");
        root.GetTransform().Position(feet);
        auto& capsule = root.AddComponent<eng::CharacterController>();
        capsule.Center({0, 1, 0});
        auto& animator = root.AddComponent<eng::Animator>();
        animator.Controller = tw->content().Load<eng::AnimatorController>("Anim/Test/Player");
        auto& c = root.AddComponent<ThirdPersonController>();
        c._controller = &capsule;
        c.anim = &animator;
        c.GroundLayers = 1u << GroundLayer;
        c.HeadOffset = TemplateHeadOffset;
        c.BodyTrans = &Child(root, "Body").GetTransform();
        c.CameraPivot = &Child(root, "CameraPivot");
        c.VirtualCameraTarget = &Child(root, "VirtualCameraTarget");
        auto& smoke = Child(root, "RunSmoke").AddComponent<eng::ParticleSystem>();
        smoke.PlayOnAwake = false;
        smoke.Looping = false;
        smoke.Clear(); // it started at its creation
        c.Effect_RunSmoke = &smoke;
        return c;
    }
    // A character standing on the ground with the screens and a camera, started and settled.
    ThirdPersonController& Standing(float cameraYaw = 0) {
        Ground();
        stick = &Screens();
        MainCam(cameraYaw);
        ThirdPersonController& c = Character();
        c.SetPlayerState(ePlayerState::Alive);
        Step(5);
        return c;
    }

    eng::GameObject& Child(eng::GameObject& parent, std::string name) {
        eng::GameObject& go = tw->world().CreateObject(std::move(name));
        go.GetTransform().SetParent(&parent.GetTransform(), false);
        return go;
    }
    static eng::Animator& Anim(ThirdPersonController& c) { return *c.anim; }
    static Vector3 Feet(ThirdPersonController& c) { return c.GetTransform().Position(); }

    eng::test::TempFolder folder;
    std::optional<TestWorld> tw;
    Joystick* stick = nullptr;
};

} // namespace player_test
