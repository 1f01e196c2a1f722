/*
 * Gathers the player's data and steps in one class that is driven from three sides: the engine's
 * per-frame and collision callbacks, outside calls such as SetPlayerState and GetHurt, and
 * routines that resume frames later. The frame steps mostly take no arguments and return nothing,
 * so they work through shared members such as Grounded, _verticalVelocity and State, and a change
 * in their order can change what a later step reads. Fields and Methods hand the engine the same
 * data and a few operations by name.
 */
#pragma once
// The controller of the player's character. Every playable character's template carries one at its
// root; the game manager copies the chosen template under its spawn point and drives the player
// through the operations below. While alive it moves the character's capsule once per frame (gravity,
// ground and head checks, walking relative to the camera, the held jump, sliding off steep faces); it
// also runs the hurt and push-back flow, turns the camera and answers the animation clips' events.
#include "engine/anim/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/PointerEvent.h"
#include "foundations/OmbrixTweenPosition.h"
#include "game/player/Joystick.h"
#include "game/player/ePlayerState.h"

#include <array>
#include <cstdint>
#include <vector>

// The const wait members delete the implicit assignment operators, so one controller cannot be
// assigned over another; a copy has to be constructed.
class ThirdPersonController final : public eng::Behaviour {
public:
    // The initialisers here are defaults only. The values are registered as Tunable below, so a
    // template may carry its own, and editing a number here need not change an existing character.
    float MoveSpeed = 2.0f;
    float ReduceMoveSpeedRate_InSky = 0.2f;
    float JumpPower = 8.0f;
    float ReduceJumpPowerRateInSky = 0.3f;
    float JumpDelay = 0.1f;
    float SlopeSlideSpeed = -10.0f;
    // Negative means downward, since height is positive y: the development points climb from y 182
    // to y 1117.
    float Gravity = -15.0f;
    float CameraRotationSpeed = 40.0f;
    // Whole percentages held as int, so a chance such as 2.5 cannot be expressed; the 5 of
    // GoldenEggPercent is one in twenty.
    int EggSpawnPercent_Default = 30;
    int EggSpawnPercent_AddValue = 10;
    int EggSpawnIntervalCount = 3;
    int GoldenEggPercent = 5;
    float MousSensitive = 300.0f;
    eng::Ref<eng::Transform> BodyTrans;
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::CharacterController> _controller;
    // Registered as State, like MyJoystick, whereas CameraPivot and the other references are
    // Tunable; do not count on the template to fill it.
    eng::Ref<eng::GameObject> MainCamera;
    eng::Ref<eng::GameObject> CameraPivot;
    std::vector<eng::Ref<eng::ParticleSystem>> Effect_LandingSmoke;
    eng::Ref<eng::ParticleSystem> Effect_RunSmoke;
    eng::Ref<OmbrixTweenPosition> MyTween;
    eng::Ref<eng::VirtualCamera> VirtualCam;
    // Starts true, so whatever reads it before the first ground check sees a standing player
    // rather than a falling one.
    bool Grounded = true;
    // The ground pair and the head pair both have the offset and radius form that TouchesGround
    // takes. They start out equal but are tuned separately.
    float GroundedOffset = -0.14f;
    float GroundedRadius = 0.28f;
    float HeadOffset = -0.14f;
    float HeadRadius = 0.28f;
    // A bit mask of layers. The default has no bit set and so selects no layer, which means the
    // template has to supply the real mask for ground to be found.
    std::uint32_t GroundLayers = 0;
    eng::Ref<eng::GameObject> VirtualCameraTarget;
    // Limits for the camera target's angle. The starting tilt in InitCameraRotation, 24, lies
    // between -30 and 70; keep it inside when tuning, or the first clamped turn would make the
    // view jump.
    float TopClamp = 70.0f;
    float BottomClamp = -30.0f;
    float CameraAngleOverride = 0.0f;
    bool LockCameraPosition = false;
    float _virtualCameraTargetYaw = 0.0f;
    float _virtualCameraTargetPitch = 0.0f;
    float _speed = 0.0f;
    float _targetRotation = 0.0f;
    float _rotationVelocity = 0.0f;
    // Kept between frames because a fall gathers speed: at a Gravity of -15, a frame of 0.02
    // seconds adds -0.3, which a local variable would lose.
    float _verticalVelocity = 0.0f;
    float _terminalVelocity = 53.0f;
    // These flags are members because a routine that waits across frames and the code that runs in
    // each frame have no other common place to see each other's progress.
    bool IsWaitJump = false;
    bool IsAlreadyTryGetUp = false;
    bool IsJumpCoolTime = false;
    bool IsWaitPlaying = false;
    bool useKeyboard = false;
    eng::Ref<Joystick> MyJoystick;
    eng::Vector2 look;
    eng::Vector3 LastMoveDir;
    float LastMoveSpeed = 0.0f;
    eng::Vector3 AddMovePos;
    // GetHurt has a parameter pushbackPower that differs from this field only in one capital
    // letter. Both names are visible in its body, so mixing them up still compiles.
    float PushBackPower = 10.0f;
    eng::Quaternion InitCameraRotation = eng::Quaternion::Euler(24.0f, 0.0f, 0.0f);
    float RotationSmoothTime = 0.12f;
    eng::Vector3 slopeSlideVelocity;
    // Change it through SetPlayerState, which also does the entry work such as EnterHurt; a direct
    // assignment would skip that.
    ePlayerState State = ePlayerState::Waiting;
    float testValue_CurrJumpPosY = 0.0f;
    float testValue_CurrJumpHeight = 0.0f;
    bool IsJumpBtnTouch = false;
    // Separate from ePlayerState::Dead. GetHurt receives its own isDead argument, so a player can
    // be in the hurt flow while the outcome is already known.
    bool IsDead = false;
    eng::Vector3 HitDir_Horizontal;
    float LastSavePointHeight = 0.0f;
    int CharacterIndex = 0;
    // The waits are built once per controller and reused by the routines. Being const and absent
    // from Fields, they are not tunable by name, so a new duration means a change here.
    const eng::WaitForSeconds WFS_HurtCollapseDuration{1.0f};
    const eng::WaitForSeconds WFS_GetUpDuration{0.5f};
    const eng::WaitForSeconds WFS_JumpCoolTime{1.0f};
    eng::Vector3 TemporarySavePoint;
    bool TestValue_IsLoad = false;

    // Where the development keys 1 to 9 put the player; the course is laid through them.
    static constexpr std::array<eng::Vector3, 9> DevelopmentPoints{{{-158, 182, 21},
                                                                    {-130, 370, 178},
                                                                    {19, 470, 130},
                                                                    {-150, 682, 70},
                                                                    {-126, 772, 161},
                                                                    {23, 971, -86},
                                                                    {-167, 998, -91},
                                                                    {-402, 1066, -93},
                                                                    {-665, 1117, -195}}};

    // The quoted text is the name the engine knows a field by and is not tied to the member by the
    // compiler: renaming a member without its string, or the reverse, still builds. A new field
    // needs its own row to be known at all; the const waits and reportedNoWalk_ have none.
    static constexpr auto Fields() {
        using T = ThirdPersonController;
        return eng::FieldList{
            eng::Tunable("MoveSpeed", &T::MoveSpeed),
            eng::Tunable("ReduceMoveSpeedRate_InSky", &T::ReduceMoveSpeedRate_InSky),
            eng::Tunable("JumpPower", &T::JumpPower),
            eng::Tunable("ReduceJumpPowerRateInSky", &T::ReduceJumpPowerRateInSky),
            eng::Tunable("JumpDelay", &T::JumpDelay),
            eng::Tunable("SlopeSlideSpeed", &T::SlopeSlideSpeed),
            eng::Tunable("Gravity", &T::Gravity),
            eng::Tunable("CameraRotationSpeed", &T::CameraRotationSpeed),
            eng::Tunable("EggSpawnPercent_Default", &T::EggSpawnPercent_Default),
            eng::Tunable("EggSpawnPercent_AddValue", &T::EggSpawnPercent_AddValue),
            eng::Tunable("EggSpawnIntervalCount", &T::EggSpawnIntervalCount),
            eng::Tunable("GoldenEggPercent", &T::GoldenEggPercent),
            eng::Tunable("MousSensitive", &T::MousSensitive),
            eng::Tunable("BodyTrans", &T::BodyTrans),
            eng::Tunable("anim", &T::anim),
            eng::Tunable("_controller", &T::_controller),
            eng::State("MainCamera", &T::MainCamera),
            eng::Tunable("CameraPivot", &T::CameraPivot),
            eng::Tunable("Effect_LandingSmoke", &T::Effect_LandingSmoke),
            eng::Tunable("Effect_RunSmoke", &T::Effect_RunSmoke),
            eng::Tunable("MyTween", &T::MyTween),
            eng::Tunable("VirtualCam", &T::VirtualCam),
            eng::State("Grounded", &T::Grounded),
            eng::Tunable("GroundedOffset", &T::GroundedOffset),
            eng::Tunable("GroundedRadius", &T::GroundedRadius),
            eng::Tunable("HeadOffset", &T::HeadOffset),
            eng::Tunable("HeadRadius", &T::HeadRadius),
            eng::Tunable("GroundLayers", &T::GroundLayers),
            eng::Tunable("VirtualCameraTarget", &T::VirtualCameraTarget),
            eng::Tunable("TopClamp", &T::TopClamp),
            eng::Tunable("BottomClamp", &T::BottomClamp),
            eng::Tunable("CameraAngleOverride", &T::CameraAngleOverride),
            eng::Tunable("LockCameraPosition", &T::LockCameraPosition),
            eng::State("_virtualCameraTargetYaw", &T::_virtualCameraTargetYaw),
            eng::State("_virtualCameraTargetPitch", &T::_virtualCameraTargetPitch),
            eng::State("_speed", &T::_speed),
            eng::State("_targetRotation", &T::_targetRotation),
            eng::State("_rotationVelocity", &T::_rotationVelocity),
            eng::State("_verticalVelocity", &T::_verticalVelocity),
            eng::State("_terminalVelocity", &T::_terminalVelocity),
            eng::State("IsWaitJump", &T::IsWaitJump),
            eng::State("IsAlreadyTryGetUp", &T::IsAlreadyTryGetUp),
            eng::State("IsJumpCoolTime", &T::IsJumpCoolTime),
            eng::State("IsWaitPlaying", &T::IsWaitPlaying),
            eng::State("useKeyboard", &T::useKeyboard),
            eng::State("MyJoystick", &T::MyJoystick),
            eng::State("look", &T::look),
            eng::State("LastMoveDir", &T::LastMoveDir),
            eng::State("LastMoveSpeed", &T::LastMoveSpeed),
            eng::State("AddMovePos", &T::AddMovePos),
            eng::Tunable("PushBackPower", &T::PushBackPower),
            eng::Tunable("InitCameraRotation", &T::InitCameraRotation),
            eng::Tunable("RotationSmoothTime", &T::RotationSmoothTime),
            eng::State("slopeSlideVelocity", &T::slopeSlideVelocity),
            eng::State("State", &T::State),
            eng::State("testValue_CurrJumpPosY", &T::testValue_CurrJumpPosY),
            eng::State("testValue_CurrJumpHeight", &T::testValue_CurrJumpHeight),
            eng::State("IsJumpBtnTouch", &T::IsJumpBtnTouch),
            eng::State("IsDead", &T::IsDead),
            eng::State("HitDir_Horizontal", &T::HitDir_Horizontal),
            eng::State("LastSavePointHeight", &T::LastSavePointHeight),
            eng::State("CharacterIndex", &T::CharacterIndex),
            eng::State("TemporarySavePoint", &T::TemporarySavePoint),
            eng::State("TestValue_IsLoad", &T::TestValue_IsLoad),
        };
    }
    // What the content calls by name: the clips' animation events and the development buttons.
    static constexpr auto Methods() {
        using T = ThirdPersonController;
        // Each name must map to one function. LoadPosition has two overloads, so its bare address
        // would be ambiguous here, while LoadPosition_AtFinishUpdate has a single signature and
        // can be listed. Content refers to these strings, so a rename has to be carried into the
        // clips.
        return eng::MethodList{
            eng::Method("PlaySound_FootStep", &T::PlaySound_FootStep),
            eng::Method("PlaySound_Jump", &T::PlaySound_Jump),
            eng::Method("PlaySound_Wing", &T::PlaySound_Wing),
            eng::Method("PlaySound_Landing", &T::PlaySound_Landing),
            eng::Method("PlayEffect_Landing", &T::PlayEffect_Landing),
            eng::Method("SavePosition", &T::SavePosition),
            eng::Method("LoadPosition_AtFinishUpdate", &T::LoadPosition_AtFinishUpdate),
            eng::Method("ResetData", &T::ResetData),
        };
    }

    // States.
    void SetPlayerState(ePlayerState state);
    ePlayerState GetPlayerState() const { return State; }
    void Init();
    void LoadPosition(eng::Vector3 position);
    void SetTweenPosition(eng::Vector3 startPosition, eng::Vector3 endPosition);
    void SetBodyEulerAngle(eng::Vector3 euler);
    // Sets the flag alone and leaves State as it is, so a caller that wants both changed must also
    // call SetPlayerState.
    void SetWaitPlaying(bool value) { IsWaitPlaying = value; }
    bool GetIsWaitPlaying() const { return IsWaitPlaying; }
    void StopEffect();
    void PlaySound_Death();
    void PlaySound_Resurrection();

    // The alive frame; all but Move are shared with the hurt frame.
    void Update_Alive();
    // This step and the ground, head and falling steps also serve the push in a hurt frame, so
    // test both flows after changing one.
    void GravityWork();
    void GroundedCheck();
    void HeadCollisionCheck();
    void Move();
    void SetFallingAnimation();
    void FinalSetPosition();
    void PlayEffect_Walk(float walkVelocity);
    void SetSlopeSlideVelocity(const eng::ControllerColliderHit& hit);
    // The jump button's press, after it has set IsJumpBtnTouch.
    void OnJump();

    // Hurt, push-back, get-up.
    void GetHurt(eng::Vector3 pushBackHorizontalDir, float pushbackPower, bool isDead);
    void Update_Hurt();
    void PushedBack();

    // The camera.
    void CameraRotation();
    // Both overloads finish in ApplyCameraAngles, so a limit changed there holds for pointer input
    // and for the per-frame turn alike.
    void CameraRotation(const eng::PointerEvent& eventData);
    // Static, so it works from its arguments and has to be given the limits; it cannot read
    // TopClamp or BottomClamp by itself.
    static float ClampAngle(float lfAngle, float lfMin, float lfMax);
    void InitCamera();
    void SetPlayerTransform(eng::Vector3 position, eng::Vector3 euler);
    void SetCamDistance(float camDistance);

    // Animation events.
    void PlaySound_FootStep();
    void PlaySound_Jump();
    void PlaySound_Wing();
    void PlaySound_Landing();
    void PlayEffect_Landing();

    // Development.
    void SavePosition();
    void LoadPosition_AtFinishUpdate();
    void LoadPosition();
    void ResetData();
    void TestFunc_CurrJumpHeight();
    // DevelopmentPoints has indices 0 to 8 for the keys 1 to 9, so a key's digit must be lowered
    // by one before it is used as an index; 9 itself would lie past the end.
    void InputKeyboard();

    void OnTriggerEnter(eng::Collider& other) override;
    void OnControllerColliderHit(eng::ControllerColliderHit& hit) override;

protected:
    void Start() override;
    void Update() override;

private:
    // Routines run in pieces, and other code runs between them. After each wait the player may
    // have been hurt, moved or reset, so state read before a co_await must not be assumed to hold
    // after it.
    eng::Routine JumpCor();
    eng::Routine JumpCoolTimeCor();
    eng::Routine GetUpCor();

    // The hurt entry of SetPlayerState.
    void EnterHurt();
    // The gravity, ground, head, push, falling and move steps of a hurt frame.
    void PushStep();
    // The common tail of both turning steps: clamp and apply the target's rotation.
    void ApplyCameraAngles();
    void SetCursorLock(bool locked);
    // Const, so it only answers the question; storing the result, for example in Grounded, is left
    // to the calling check.
    bool TouchesGround(float offset, float radius) const;

    // The animator is optional in a bare fixture; every write goes through these.
    void AnimBool(std::string_view name, bool value);
    // Parameters are addressed by text, so a misspelt name passes the compiler; keep the strings
    // equal to those in the animator's own setup.
    void AnimFloat(std::string_view name, float value);
    void AnimTrigger(std::string_view name);
    void AnimResetTrigger(std::string_view name);

    // Private and left out of Fields, so the engine does not know it by name and every newly
    // constructed controller starts with false.
    bool reportedNoWalk_ = false;
};
