// The player's alive frame on a course of 2,000 boxes: the capsule's move, the ground and head sphere
// checks and the character's animator (with its clips' events), for one player and for 100. The world's
// whole frame is timed; the boxes are static, so the physics step itself has nothing to do.
#include "bench/support/SteadyFrames.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/World.h"
#include "game/audio/SoundManager.h"
#include "game/player/Joystick.h"
#include "game/player/RegisterGamePlayerTypes.h"
#include "game/player/ThirdPersonController.h"
#include "game/ui/UIManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

constexpr int GroundLayer = 9; // "Ground", as the project names it

// Every parameter the controller writes, over the demo character's shape clips.
constexpr const char* ControllerJson = R"({"asset": "AnimatorController", "DefaultState": "Idle",
  "Parameters": [{"Name": "IsAlive", "Type": "Bool", "Default": 1}, {"Name": "OnGround", "Type": "Bool", "Default": 1},
                 {"Name": "Velocity", "Type": "Float"}, {"Name": "WalkSpeed", "Type": "Float"},
                 {"Name": "RandomIdle", "Type": "Float"}, {"Name": "Falling", "Type": "Trigger"},
                 {"Name": "Jump", "Type": "Trigger"}, {"Name": "PushBack", "Type": "Trigger"},
                 {"Name": "Dead", "Type": "Trigger"}, {"Name": "Resurrection", "Type": "Trigger"},
                 {"Name": "GetUp", "Type": "Trigger"}, {"Name": "Idle", "Type": "Trigger"}],
  "States": [
    {"Name": "Idle", "Clip": "$Anim/Shape/Idle", "Transitions": [
      {"To": "Walk", "Duration": 0.15, "Conditions": [{"Parameter": "Velocity", "Mode": "Greater", "Threshold": 0.1}]}]},
    {"Name": "Walk", "Clip": "$Anim/Shape/Walk", "Transitions": [
      {"To": "Idle", "Duration": 0.2, "Conditions": [{"Parameter": "Velocity", "Mode": "Less", "Threshold": 0.1}]}]},
    {"Name": "Fall", "Clip": "$Anim/Shape/Fall", "Transitions": [
      {"To": "Land", "Duration": 0.05, "Conditions": [{"Parameter": "OnGround", "Mode": "If"}]}]},
    {"Name": "Land", "Clip": "$Anim/Shape/Land", "Transitions": [
      {"To": "Walk", "Duration": 0.1, "HasExitTime": true, "ExitTime": 0.6,
       "Conditions": [{"Parameter": "Velocity", "Mode": "Greater", "Threshold": 0.1}]},
      {"To": "Idle", "Duration": 0.15, "HasExitTime": true, "ExitTime": 1}]}],
  "AnyStateTransitions": [{"To": "Fall", "Duration": 0.1, "Conditions": [{"Parameter": "Falling", "Mode": "If"}]}]})";

// A floor, and 2,000 step boxes climbing in a spiral around the origin as a course does.
void Course(eng::World& world) {
    auto box = [&](eng::Vector3 centre, eng::Vector3 size) {
        eng::GameObject& go = world.CreateObject("Box");
        go.Layer(GroundLayer);
        go.GetTransform().Position(centre);
        go.AddComponent<eng::BoxCollider>().Size(size);
    };
    box({0, -0.5f, 0}, {400, 1, 400});
    for (int i = 0; i < 2000; ++i) {
        const float a = static_cast<float>(i) * 0.35f;
        const float r = 40.0f + 3.0f * static_cast<float>(i % 7);
        box({r * std::cos(a), 1.0f + 0.6f * static_cast<float>(i), r * std::sin(a)}, {3, 0.5f, 3});
    }
}

// The demo character's shape, with the controller and the animator at the root.
void Player(eng::World& world, eng::Vector3 feet) {
    eng::GameObject& root = world.CreateObject("Player");
    root.GetTransform().Position(feet);
    auto child = [&](eng::GameObject& parent, const char* name) -> eng::GameObject& {
        eng::GameObject& go = world.CreateObject(name);
        go.GetTransform().SetParent(&parent.GetTransform(), false);
        return go;
    };
    eng::GameObject& torso = child(root, "Torso");
    for (const char* name : {"Head", "WingL", "WingR"})
        child(torso, name);
    child(root, "LegL");
    child(root, "LegR");
    auto& capsule = root.AddComponent<eng::CharacterController>();
    capsule.Center({0, 1, 0});
    auto& animator = root.AddComponent<eng::Animator>();
    animator.Controller = eng::Content::Of(world).Load<eng::AnimatorController>("Bench/Player");
    auto& c = root.AddComponent<ThirdPersonController>();
    c._controller = &capsule;
    c.anim = &animator;
    c.BodyTrans = &torso.GetTransform();
    c.GroundLayers = 1u << GroundLayer;
    c.HeadOffset = -1.86f;
    c.SetPlayerState(ePlayerState::Alive);
}

void RunPlayers(benchmark::State& state, int count) {
    auto& types = eng::TypeRegistry::Default();
    eng::RegisterRenderTypes(types);
    eng::RegisterAnimTypes(types);
    eng::RegisterPhysicsTypes(types);
    RegisterGamePlayerTypes(types);
    eng::Log::SetEcho(
        false); // the stick outside a canvas, the missing game manager and the silent sounds say so
    eng::LayerMask::SetLayerName(GroundLayer, "Ground");
    eng::World world;
    world.MakeCurrent();
    eng::Content::Of(world).LoadFromText("Bench/Player", ControllerJson);
    Course(world);
    Joystick& stick = world.CreateObject("Stick").AddComponent<Joystick>();
    world.CreateObject("UI").AddComponent<UIManager>().MyJoystick = &stick;
    // As in the game, the footsteps find a sound manager (one without sources: the sounds are skipped).
    world.CreateObject("Sound").AddComponent<SoundManager>();
    eng::GameObject& camera = world.CreateObject("Camera");
    camera.AddComponent<eng::Camera>();
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i)
        Player(world, {4.0f * static_cast<float>(i % side), 0.08f, 4.0f * static_cast<float>(i / side)});
    world.Tick(bench::FrameDelta); // starts: the controllers take the stick and the camera
    stick.input = {0, 1};
    // The camera turns a degree a frame, so that each player walks a small circle and stays on the course.
    bench::RunSteadyFrames(state, world, 120, [&](std::int64_t frame) {
        camera.GetTransform().EulerAngles({0, static_cast<float>(frame % 360), 0});
    });
    state.counters["players"] = count;
    state.counters["us/player"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    eng::Log::SetEcho(true);
}

void BM_AliveFrame_OnePlayer(benchmark::State& state) {
    RunPlayers(state, 1);
}
BENCHMARK(BM_AliveFrame_OnePlayer)->Unit(benchmark::kMicrosecond);

void BM_AliveFrame_100Players(benchmark::State& state) {
    RunPlayers(state, 100);
}
BENCHMARK(BM_AliveFrame_100Players)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
