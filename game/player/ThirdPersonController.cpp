/*
 * Runs the player character as a state machine, with a frame path for being alive, one for being
 * hurt and a camera-only one for death and resurrection. The moving paths settle the vertical
 * speed and the ground contact first, then build the frame's displacement in AddMovePos and hand
 * it to the character controller once. Jumping, its cool time and getting up are routines beside
 * the frame, which they steer through shared flags such as IsWaitJump and IsJumpCoolTime. Slope
 * sliding comes back from the controller's hits and acts on a later move.
 */
#include "game/player/ThirdPersonController.h"

#include "engine/camera/ThirdPersonFollow.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Input.h"
#include "engine/scene/Time.h"
#include "game/audio/SoundManager.h"
#include "game/flow/CheckPoint.h"
#include "game/flow/GameConfig.h"
#include "game/flow/GameManager.h"
#include "game/map/GameMapManager.h"
#include "game/save/GameDataManager.h"
#include "game/ui/UIManager.h"

#include <array>
#include <limits>

void ThirdPersonController::Start() {
    if (UIManager* ui = UIManager::Instance())
        MyJoystick = ui->MyJoystick;

    GameManager* game = GameManager::Instance();
    if (game && game->MainCamera)
        MainCamera = game->MainCamera;
    else if (eng::Camera* camera = GetWorld().FindFirstObjectOfType<eng::Camera>())
        MainCamera = &camera->GetGameObject();

    // The stored yaw starts at the target's present heading, so the first camera turn continues
    // from there instead of jumping.
    if (VirtualCameraTarget)
        _virtualCameraTargetYaw = VirtualCameraTarget->GetTransform().EulerAngles().y;

    if (game)
        useKeyboard = game->IsUseKeyboard;
    SetCursorLock(useKeyboard);
}

void ThirdPersonController::Update() {
    switch (State) {
    case ePlayerState::Alive:
        Update_Alive();
        break;
    case ePlayerState::Hurt:
        Update_Hurt();
        break;
    case ePlayerState::Dead:
    // The body stays still here, but the mouse may still turn the view; on the joystick, turning
    // comes through the pointer overload instead.
    case ePlayerState::Resurrection:
        if (useKeyboard)
            CameraRotation();
        break;
    case ePlayerState::Waiting:
    case ePlayerState::Ending:
        break;
    }
}

void ThirdPersonController::SetPlayerState(ePlayerState state) {
    // The state is stored before its entry work, so whatever that work calls already sees the new
    // state. Setting the same state again repeats the entry work, which a second hit while hurt
    // relies on.
    State = state;
    switch (state) {
    case ePlayerState::Waiting:
        break;
    case ePlayerState::Alive:
        IsDead = false;
        if (MyJoystick)
            MyJoystick->InitInputs();
        AnimBool("IsAlive", true);
        break;
    case ePlayerState::Hurt:
        EnterHurt();
        break;
    case ePlayerState::Dead:
        AnimBool("IsAlive", false);
        // A lethal push-back has already played the death at the hit.
        if (!IsDead) {
            AnimTrigger("Dead");
            PlaySound_Death();
        }
        StopEffect();
        IsDead = true;
        break;
    case ePlayerState::Resurrection:
        Init();
        AnimTrigger("Resurrection");
        PlaySound_Resurrection();
        break;
    case ePlayerState::Ending:
        if (UIManager* ui = UIManager::Instance())
            ui->SetActiveControllerUI(false);
        AnimBool("IsAlive", false);
        if (GameDataManager* data = GameDataManager::Instance())
            data->IsLoadData(false);
        else
            eng::Log::Error("ThirdPersonController: no GameDataManager at the ending; the load flag stays");
        StopEffect();
        break;
    }
}

void ThirdPersonController::Init() {
    IsDead = false;
    // Lets the first check point count again: the trigger asks for more than one unit above this
    // height, so anything over -99 passes.
    LastSavePointHeight = -100.0f;
    eng::Transform& root = GetTransform();
    GameManager* game = GameManager::Instance();
    if (eng::Transform* spawn = game ? game->PlayerSpawnTrans.Get() : nullptr) {
        root.Position(spawn->Position());
        if (BodyTrans)
            BodyTrans->Rotation(spawn->Rotation());
        root.LocalScale(spawn->LocalScale());
    } else {
        root.Position(eng::Vector3::Zero());
    }
    // Comes after the body has been turned, because the camera angles are derived from the body's
    // rotation.
    InitCamera();
}

void ThirdPersonController::LoadPosition(eng::Vector3 position) {
    // The fall and the carried take-off motion are cleared, or the character would go on flying
    // from the new place. The map update follows the move.
    LastMoveSpeed = 0.0f;
    _verticalVelocity = 0.0f;
    LastMoveDir = eng::Vector3::Zero();
    GetTransform().Position(position);
    if (GameMapManager* map = GameMapManager::Instance())
        map->UpdateStepGround();
}

void ThirdPersonController::SetTweenPosition(eng::Vector3 startPosition, eng::Vector3 endPosition) {
    if (!MyTween) {
        eng::Log::Error("ThirdPersonController: no MyTween on {}; the ending walk has no path",
                        GetGameObject().Name());
        return;
    }
    MyTween->StartPosition = startPosition;
    MyTween->EndPosition = endPosition;
}

void ThirdPersonController::SetBodyEulerAngle(eng::Vector3 euler) {
    if (BodyTrans)
        BodyTrans->EulerAngles(euler);
}

void ThirdPersonController::StopEffect() {
    // The cycle in progress finishes by itself.
    if (Effect_RunSmoke)
        Effect_RunSmoke->Looping = false;
}

void ThirdPersonController::PlaySound_Death() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->SFX_CharacterSound_Death(CharacterIndex);
}

void ThirdPersonController::PlaySound_Resurrection() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->SFX_CharacterSound_Reborn(CharacterIndex);
}

void ThirdPersonController::OnTriggerEnter(eng::Collider& other) {
    if (!other.CompareTag("CheckPoint"))
        return;
    GameManager* game = GameManager::Instance();
    if (!UIManager::IsValid() || !game || State != ePlayerState::Alive)
        return;
    // A check point has to lie more than one unit above the last saved height: with 20 saved, one
    // at 21 is refused and one at 21.5 is taken. Touching the same or a lower one therefore saves
    // nothing.
    if (!(other.GetTransform().Position().y > LastSavePointHeight + 1.0f))
        return;
    CheckPoint* checkPoint = other.GetComponent<CheckPoint>();
    if (!checkPoint) {
        eng::Log::Error("ThirdPersonController: {} is tagged CheckPoint but has no CheckPoint; nothing saved",
                        other.GetGameObject().Name());
        return;
    }
    game->SaveGame(*checkPoint);
    if (GameDataManager* data = GameDataManager::Instance())
        data->LifeCount(1);
    else
        eng::Log::Error("ThirdPersonController: no GameDataManager; the check point grants no resurrection");
}

void ThirdPersonController::OnControllerColliderHit(eng::ControllerColliderHit& hit) {
    SetSlopeSlideVelocity(hit);
}

void ThirdPersonController::SetCursorLock(bool locked) {
    eng::Input::LockState(locked ? eng::CursorLockMode::Locked : eng::CursorLockMode::None);
}

// This and the three helpers below turn a missing animator into no action, so the callers need no
// check of their own.
void ThirdPersonController::AnimBool(std::string_view name, bool value) {
    if (eng::Animator* a = anim.Get())
        a->SetBool(name, value);
}
void ThirdPersonController::AnimFloat(std::string_view name, float value) {
    if (eng::Animator* a = anim.Get())
        a->SetFloat(name, value);
}
void ThirdPersonController::AnimTrigger(std::string_view name) {
    if (eng::Animator* a = anim.Get())
        a->SetTrigger(name);
}
void ThirdPersonController::AnimResetTrigger(std::string_view name) {
    if (eng::Animator* a = anim.Get())
        a->ResetTrigger(name);
}

// The alive frame.

void ThirdPersonController::Update_Alive() {
    // The order matters. Gravity still works with the previous frame's ground contact, the two
    // checks then correct contact and speed, and Move picks ground or air motion from the result.
    // The controller moves last, with the finished displacement.
    GravityWork();
    GroundedCheck();
    HeadCollisionCheck();
    Move();
    SetFallingAnimation();
    FinalSetPosition();
    if (useKeyboard)
        CameraRotation();
    // A requested load waits until the controller has moved, so this frame's displacement is not
    // added to the restored position.
    if (TestValue_IsLoad) {
        TestValue_IsLoad = false;
        LoadPosition();
    }
}

void ThirdPersonController::GravityWork() {
    // No cap on the fall: only a rise of 53 or more stops the acceleration.
    if (_verticalVelocity < _terminalVelocity)
        _verticalVelocity += Gravity * eng::Time::DeltaTime();
    // While grounded the speed is held at a slight downward 2 instead of growing, which keeps the
    // character pressed to the floor and lets a step off a ledge begin as a slow fall.
    if (Grounded)
        _verticalVelocity = -2.0f;
}

bool ThirdPersonController::TouchesGround(float offset, float radius) const {
    // The sphere's centre is the root lowered by the offset; a negative offset raises it, which is
    // how one test can serve both feet and head.
    eng::Vector3 centre = GetTransform().Position();
    centre.y -= offset;
    return eng::Physics::CheckSphere(centre, radius, GroundLayers, true);
}

void ThirdPersonController::GroundedCheck() {
    // The cool time keeps the take-off from being cut short by the ground sphere.
    Grounded = TouchesGround(GroundedOffset, GroundedRadius) && !IsJumpCoolTime;
    AnimBool("OnGround", Grounded);
    // SetFallingAnimation sets this trigger on each falling frame; one left unused would otherwise
    // start the fall after the landing.
    if (Grounded)
        AnimResetTrigger("Falling");
    TestFunc_CurrJumpHeight();
}

void ThirdPersonController::HeadCollisionCheck() {
    // Only a rise faster than 0.5 is cut, so standing or falling under a low ceiling changes
    // nothing. A rise of 6 drops to 0 and gravity takes over on the next frame.
    if (TouchesGround(HeadOffset, HeadRadius) && _verticalVelocity > 0.5f)
        _verticalVelocity = 0.0f;
    AnimBool("OnGround", Grounded);
}

void ThirdPersonController::Move() {
    // FinalSetPosition stops on the same flag, so the character stands still through the delay
    // before take-off and the old AddMovePos is not applied again.
    if (IsWaitJump)
        return;
    if (!MyJoystick || !MainCamera) {
        // Said once, when the character first tries to walk without them.
        if (!reportedNoWalk_)
            eng::Log::Error("ThirdPersonController: no {}; the character cannot walk",
                            MyJoystick ? "main camera" : "joystick");
        reportedNoWalk_ = true;
        // Nothing walks; the carried displacement must not pile up the fall of every frame in its y.
        AddMovePos = eng::Vector3::Zero();
        return;
    }
    const float dt = eng::Time::DeltaTime();

    eng::Vector2 input;
    // Waiting counts as a released stick rather than an early return, so the animator still gets
    // zero speed, the smoke stops and a take-off already under way carries on.
    if (IsWaitPlaying) {
        input = eng::Vector2(0.0f, 0.0f);
    } else if (useKeyboard) {
        // Two keys together give (1, 1), scaled to about (0.71, 0.71), so a diagonal is no faster
        // than a straight line.
        input = eng::Vector2(eng::Input::GetAxisRaw("Horizontal"), eng::Input::GetAxisRaw("Vertical"))
                    .Normalized();
    } else {
        input = MyJoystick->Direction();
    }

    const float magnitude = input.Magnitude();
    AnimFloat("Velocity", magnitude);
    AnimFloat("WalkSpeed", magnitude);
    PlayEffect_Walk(magnitude);
    _speed = MoveSpeed * magnitude;

    const eng::Transform& camera = MainCamera->GetTransform();
    const eng::Vector3 forward =
        eng::Vector3::ProjectOnPlane(camera.Forward(), eng::Vector3::Up()).Normalized();
    const eng::Vector3 right = eng::Vector3::ProjectOnPlane(camera.Right(), eng::Vector3::Up()).Normalized();
    // The direction always loses the stick's length; on the ground that returns through _speed, so
    // half a push walks at half of MoveSpeed.
    const eng::Vector3 direction = (forward * input.y + right * input.x).Normalized();

    // Each grounded frame renews the take-off direction and speed, so the last one before leaving
    // the ground is what the air uses, whether by jump or by ledge. With MoveSpeed 5 and an air
    // rate of 0.2, leaving at full speed and holding the same direction gives 5 + 1 = 6 units per
    // second.
    if (Grounded) {
        LastMoveDir = eng::Vector3(direction.x, 0.0f, direction.z);
        LastMoveSpeed = _speed;
        AddMovePos = direction * _speed * dt;
    } else {
        // The take-off velocity carries on; any input steers at the same reduced speed.
        AddMovePos =
            LastMoveDir * LastMoveSpeed * dt + direction * MoveSpeed * ReduceMoveSpeedRate_InSky * dt;
    }

    // Sliding replaces the walk and the carried motion altogether. The velocity was set by a
    // controller hit and stays until another hit works it out anew.
    if (slopeSlideVelocity.SqrMagnitude() >= eng::Mathf::ZeroSqrLength)
        AddMovePos = slopeSlideVelocity * dt;

    if (input.SqrMagnitude() >= eng::Mathf::ZeroSqrLength && BodyTrans) {
        // With x given first, straight ahead is 0 degrees and right is 90; the camera's yaw makes
        // it a world angle, so right under a camera at 30 gives 120. Without input the body keeps
        // its facing.
        _targetRotation = eng::Mathf::Atan2(input.x, input.y) * eng::Mathf::Rad2Deg + camera.EulerAngles().y;
        const float current = BodyTrans->EulerAngles().y;
        const float yaw =
            eng::Mathf::SmoothDampAngle(current, _targetRotation, _rotationVelocity, RotationSmoothTime, dt);
        BodyTrans->Rotation(eng::Quaternion::Euler(0.0f, yaw, 0.0f));
    }
}

void ThirdPersonController::PlayEffect_Walk(float walkVelocity) {
    eng::ParticleSystem* smoke = Effect_RunSmoke.Get();
    if (!smoke)
        return;
    // Smoke starts above half speed on the ground. After looping is switched off the running cycle
    // still counts as playing, so walking on again restarts it only once that cycle has finished.
    if (walkVelocity > 0.5f && !smoke->IsPlaying() && Grounded) {
        smoke->Looping = true;
        smoke->Play();
    } else if ((walkVelocity <= 0.5f || !Grounded) && smoke->Looping) {
        smoke->Looping = false;
    }
}

void ThirdPersonController::SetFallingAnimation() {
    // The standing speed of -2 would pass the first test, so ground contact has to be ruled out as
    // well.
    if (_verticalVelocity < -0.05f && !IsWaitJump && !Grounded)
        AnimTrigger("Falling");
}

void ThirdPersonController::FinalSetPosition() {
    if (IsWaitJump)
        return;
    // The vertical part is added on top of the y that a slide may have put there. The callers have
    // rebuilt AddMovePos earlier in the frame, so nothing piles up.
    AddMovePos.y += _verticalVelocity * eng::Time::DeltaTime();
    if (eng::CharacterController* controller = _controller.Get())
        controller->Move(AddMovePos);
}

void ThirdPersonController::SetSlopeSlideVelocity(const eng::ControllerColliderHit& hit) {
    // Cleared first, so a hit on flat ground or in the air ends a slide; of several hits in one
    // move the last decides.
    slopeSlideVelocity = eng::Vector3::Zero();
    if (!Grounded)
        return;
    const eng::Vector3 normal = hit.Normal();
    const float angle = normal.Magnitude() < 1e-15f ? 0.0f : eng::Vector3::Angle(normal, eng::Vector3::Up());
    const eng::CharacterController* controller = _controller.Get();
    if (!controller || angle < controller->SlopeLimit())
        return;
    const eng::Vector3 fall(0.0f, SlopeSlideSpeed, 0.0f);
    const float nn = eng::Vector3::Dot(normal, normal);
    // Takes away the part of the pull that points into the slope and keeps the part along it. For
    // a normal of (0.6, 0.8, 0), about 37 degrees, and a SlopeSlideSpeed of -10 the result is
    // (4.8, -3.6, 0), provided the slope limit is no higher. Dividing by nn allows normals that
    // are not of length 1, and a zero normal gives the plain pull.
    slopeSlideVelocity = nn > 0.0f ? fall - normal * (eng::Vector3::Dot(fall, normal) / nn) : fall;
}

void ThirdPersonController::OnJump() {
    // A jump needs firm ground: a press during the delay, the cool time or a slide is dropped, not
    // remembered.
    if (IsWaitJump || !Grounded || IsJumpCoolTime ||
        slopeSlideVelocity.SqrMagnitude() >= eng::Mathf::ZeroSqrLength)
        return;
    StartRoutine(ENG_ROUTINE(JumpCor));
    StartRoutine(ENG_ROUTINE(JumpCoolTimeCor));
}

eng::Routine ThirdPersonController::JumpCor() {
    testValue_CurrJumpPosY = GetTransform().Position().y;
    testValue_CurrJumpHeight = 0.0f;
    AnimTrigger("Jump");
    IsWaitJump = true;
    co_await eng::WaitForSeconds{JumpDelay};
    IsWaitJump = false;
    // Holding the button adds a shrinking boost every step: at most JumpPower / (1 - rate) in all.
    float boost = JumpPower;
    // The body runs before the button is tested, so a short tap still gets one full boost. With
    // JumpPower 10 and a rate of 0.5, holding on adds 10, 5, 2.5 and so on, staying under 20,
    // while gravity pulls against it.
    do {
        _verticalVelocity += boost;
        boost *= ReduceJumpPowerRateInSky;
        co_await GameConfig::WFS_AdditionalJumpForceDelay;
    } while (IsJumpBtnTouch);
    AnimResetTrigger("Jump");
}

eng::Routine ThirdPersonController::JumpCoolTimeCor() {
    IsJumpCoolTime = true;
    co_await WFS_JumpCoolTime;
    IsJumpCoolTime = false;
}

// Hurt, push-back, get-up.

void ThirdPersonController::GetHurt(eng::Vector3 pushBackHorizontalDir, float pushbackPower, bool isDead) {
    // Not scaled to length 1: the push grows with the length of the given direction.
    HitDir_Horizontal = eng::Vector3(pushBackHorizontalDir.x, 0.0f, pushBackHorizontalDir.z);
    PushBackPower = pushbackPower;
    // Set before the state changes: the landing reads it to choose between dying and getting up,
    // and the dead state reads it to avoid a second death sound.
    IsDead = isDead;
    // Looking against the push turns the body towards where the hit came from.
    if (BodyTrans)
        BodyTrans->LookAt(GetTransform().Position() - HitDir_Horizontal);
    SetPlayerState(ePlayerState::Hurt);
}

void ThirdPersonController::EnterHurt() {
    // Added to the present speed, so a standing character goes from -2 to 8 and is thrown upwards.
    _verticalVelocity += 10.0f;
    IsAlreadyTryGetUp = false;
    AddMovePos = eng::Vector3::Zero();
    // The old timer is stopped first, or its end would clear the flag during the new one. The cool
    // time keeps the ground check false, so the hurt does not count as landed while the throw is
    // just starting.
    StopRoutine("JumpCoolTimeCor");
    StartRoutine(ENG_ROUTINE(JumpCoolTimeCor));
    AnimTrigger("PushBack");
    StopEffect();
    PlaySound_Death();
}

void ThirdPersonController::Update_Hurt() {
    // The flag lets the landing happen once per hurt. After it the character lies where it fell,
    // with no more gravity or pushing, until the get-up routine or the kill changes the state.
    if (!IsAlreadyTryGetUp) {
        if (!Grounded || IsJumpCoolTime) {
            PushStep();
        } else {
            IsAlreadyTryGetUp = true;
            AddMovePos = eng::Vector3::Zero();
            if (IsDead) {
                if (GameManager* game = GameManager::Instance())
                    game->KillPlayer();
                else
                    eng::Log::Error(
                        "ThirdPersonController: no GameManager; the lethal hurt cannot end the run");
            } else {
                // A get-up left from an earlier hit would still find the state Hurt and raise the
                // character too soon.
                StopRoutine("GetUpCor");
                StartRoutine(ENG_ROUTINE(GetUpCor));
            }
        }
    }
    if (useKeyboard)
        CameraRotation();
}

void ThirdPersonController::PushStep() {
    // Contact left from before the hit would make GravityWork replace the upward throw with -2.
    // GroundedCheck then works out the real contact for the next frame.
    Grounded = false;
    GravityWork();
    GroundedCheck();
    HeadCollisionCheck();
    PushedBack();
    SetFallingAnimation();
    FinalSetPosition();
}

void ThirdPersonController::PushedBack() {
    // The push stays at constant speed until the landing; height comes from the vertical speed
    // alone.
    const float step = PushBackPower * eng::Time::DeltaTime();
    AddMovePos = eng::Vector3(HitDir_Horizontal.x * step, 0.0f, HitDir_Horizontal.z * step);
}

eng::Routine ThirdPersonController::GetUpCor() {
    // A death or an ending while lying here takes over: the routine then ends without getting up.
    co_await WFS_HurtCollapseDuration;
    if (State != ePlayerState::Hurt)
        co_return;
    AnimTrigger("GetUp");
    co_await WFS_GetUpDuration;
    if (State != ePlayerState::Hurt)
        co_return;
    AnimTrigger("Idle");
    // Walking and jumping velocity are handled by the alive frame again only from here, with the
    // joystick's input reset on entry.
    SetPlayerState(ePlayerState::Alive);
}

// The camera.

float ThirdPersonController::ClampAngle(float lfAngle, float lfMin, float lfMax) {
    // One wrap only, as the turning steps have always had it.
    if (lfAngle < -360.0f)
        lfAngle += 360.0f;
    if (lfAngle > 360.0f)
        lfAngle -= 360.0f;
    return eng::Mathf::Clamp(lfAngle, lfMin, lfMax);
}

void ThirdPersonController::ApplyCameraAngles() {
    // Yaw gets the widest float limits, so only the wrap touches it: 370 becomes 10. Pitch is
    // stored already clamped, so a drag beyond the limit leaves no excess to undo when the finger
    // turns back.
    _virtualCameraTargetYaw = ClampAngle(_virtualCameraTargetYaw, std::numeric_limits<float>::lowest(),
                                         std::numeric_limits<float>::max());
    _virtualCameraTargetPitch = ClampAngle(_virtualCameraTargetPitch, BottomClamp, TopClamp);
    if (VirtualCameraTarget)
        VirtualCameraTarget->GetTransform().Rotation(eng::Quaternion::Euler(
            _virtualCameraTargetPitch + CameraAngleOverride, _virtualCameraTargetYaw, 0.0f));
}

void ThirdPersonController::CameraRotation(const eng::PointerEvent& eventData) {
    if (useKeyboard)
        return;
    const GameDataManager* data = GameDataManager::Instance();
    if (!data)
        return; // no saved sensitivity to turn by
    const float step = eng::Time::DeltaTime() * CameraRotationSpeed * data->CachedCameraSensitivity;
    _virtualCameraTargetYaw += eventData.delta.x * step;
    // An upward drag lowers the pitch, hence the minus; the mouse overload below keeps the same
    // sign.
    _virtualCameraTargetPitch -= eventData.delta.y * step;
    ApplyCameraAngles();
}

void ThirdPersonController::CameraRotation() {
    look = eng::Vector2(eng::Input::GetAxis("Mouse X"), eng::Input::GetAxis("Mouse Y"));
    const float step = eng::Time::DeltaTime() * MousSensitive;
    _virtualCameraTargetYaw += look.x * step;
    _virtualCameraTargetPitch -= look.y * step;
    ApplyCameraAngles();
}

void ThirdPersonController::InitCamera() {
    if (UIManager* ui = UIManager::Instance())
        ui->MoveSlider_CameraDistance();
    if (!CameraPivot || !BodyTrans)
        return;
    const eng::Vector3 body = BodyTrans->EulerAngles();
    eng::Transform& pivot = CameraPivot->GetTransform();
    pivot.LocalEulerAngles(eng::Vector3(25.0f, body.y + 90.0f, body.z));
    // Set as local angles but read back as world angles, because ApplyCameraAngles writes a world
    // rotation; the next turn then goes on from this view.
    const eng::Vector3 angles = pivot.EulerAngles();
    _virtualCameraTargetYaw = angles.y;
    _virtualCameraTargetPitch = angles.x;
}

void ThirdPersonController::SetPlayerTransform(eng::Vector3 position, eng::Vector3 euler) {
    GetTransform().Position(position);
    if (BodyTrans)
        BodyTrans->EulerAngles(euler);
    if (!VirtualCameraTarget)
        return;
    eng::Transform& target = VirtualCameraTarget->GetTransform();
    // The view returns to its initial rotation whatever body angle was given, and the stored
    // angles are read back from it so that the next turn does not snap to the old view.
    target.Rotation(InitCameraRotation);
    const eng::Vector3 angles = target.EulerAngles();
    _virtualCameraTargetYaw = angles.y;
    _virtualCameraTargetPitch = angles.x;
}

void ThirdPersonController::SetCamDistance(float camDistance) {
    // Without a virtual camera, or with one that has no third-person body, the distance is dropped
    // silently.
    if (eng::VirtualCamera* camera = VirtualCam.Get())
        if (eng::ThirdPersonFollow* body = camera->ThirdPersonBody())
            body->CameraDistance = camDistance;
}

// Animation events.

void ThirdPersonController::PlaySound_FootStep() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFX(eSoundType_SFX::SFX_Chicken_FootStep);
}

void ThirdPersonController::PlaySound_Jump() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->SFX_CharacterSound_Jumping(CharacterIndex);
}

void ThirdPersonController::PlaySound_Wing() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFX(eSoundType_SFX::SFX_Chicken_Wing);
}

void ThirdPersonController::PlaySound_Landing() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFX(CharacterIndex == 3 ? eSoundType_SFX::SFX_Chicks_Landing
                                           : eSoundType_SFX::SFX_Chicken_Landing);
}

void ThirdPersonController::PlayEffect_Landing() {
    // Each smoke object switches itself off when its effect ends; a busy one is passed over.
    for (const eng::Ref<eng::ParticleSystem>& ref : Effect_LandingSmoke) {
        // An object still active counts as busy. If all of them are, this landing shows no smoke
        // rather than cutting one short.
        eng::ParticleSystem* smoke = ref.Get();
        if (!smoke || smoke->GetGameObject().ActiveSelf())
            continue;
        smoke->Stop();
        smoke->GetGameObject().SetActive(true);
        smoke->Play();
        return;
    }
}

// Development.

void ThirdPersonController::SavePosition() {
    TemporarySavePoint = GetTransform().Position();
}

void ThirdPersonController::LoadPosition_AtFinishUpdate() {
    TestValue_IsLoad = true;
}

void ThirdPersonController::LoadPosition() {
    LoadPosition(TemporarySavePoint);
}

void ThirdPersonController::ResetData() {
    GameDataManager* data = GameDataManager::Instance();
    UIManager* ui = UIManager::Instance();
    // Both managers are checked before anything changes, so a missing one leaves the records whole
    // instead of half reset.
    if (!data || !ui) {
        eng::Log::Error("ThirdPersonController: the records reset needs GameDataManager and UIManager");
        return;
    }
    data->TierLevel(0);
    data->BestHeight(0);
    data->BestTime(0.0f);
    data->LockAllCharacter();
    ui->InitScore();
}

void ThirdPersonController::TestFunc_CurrJumpHeight() {
    const float y = GetTransform().Position().y;
    if (!(y > testValue_CurrJumpPosY))
        return;
    const float rise = y - testValue_CurrJumpPosY;
    // Reports new peaks only: from a base of 3, reaching 5 reports 2, and falling back to 4.5
    // reports nothing. The base changes at the next jump, so walking uphill counts too.
    if (rise > testValue_CurrJumpHeight) {
        testValue_CurrJumpHeight = rise;
        if (UIManager* ui = UIManager::Instance())
            ui->UpdateTestValue_CurrJumpHeight(rise);
    }
}

void ThirdPersonController::InputKeyboard() {
    using eng::Input;
    using eng::KeyCode;
    if (Input::GetKeyDown(KeyCode::T))
        SavePosition();
    else if (Input::GetKeyDown(KeyCode::R))
        LoadPosition();

    // Space goes through the same press and release handlers as the interface, so releasing it can
    // end a held jump.
    if (UIManager* ui = UIManager::Instance()) {
        if (Input::GetKeyDown(KeyCode::Space))
            ui->OnClickDown_Jump();
        else if (Input::GetKeyUp(KeyCode::Space))
            ui->OnClickUp_Jump();
    }

    if (Input::GetKeyDown(KeyCode::P))
        ResetData();
    if (Input::GetKeyDown(KeyCode::I))
        Init();

    for (std::size_t i = 0; i < DevelopmentPoints.size(); ++i) {
        // Relies on the digit key codes following one another: key 1 loads the first point, key 2
        // the second. The break allows one load per frame.
        if (Input::GetKeyDown(
                static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + static_cast<int>(i)))) {
            LoadPosition(DevelopmentPoints[i]);
            break;
        }
    }

    if (Input::GetKeyDown(KeyCode::M)) {
        useKeyboard = !useKeyboard;
        // The new lock is the opposite of the present lock, not a copy of useKeyboard; Start sets
        // the two alike.
        SetCursorLock(Input::LockState() != eng::CursorLockMode::Locked);
    }
}
