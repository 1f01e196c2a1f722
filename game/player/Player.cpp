/*
 * Pushes a rigid body with the joystick and runs its jumps. Update turns the stick into a force
 * each frame, while a routine begun in Start probes the ground every 0.1 s and writes IsJump. That
 * flag weakens the push in the air and decides whether Jump may start another run of impulses.
 */
#include "game/player/Player.h"

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Time.h"

#include <cmath>

void Player::Start() {
    StartRoutine(ENG_ROUTINE(CheckOnGround));
}

void Player::Update() {
    Move();
}

void Player::Move() {
    if (!CamParentTrans || !MyJoystick)
        return;
    // Both camera axes are flattened and brought back to length 1, so a tilted camera neither
    // slows the push nor aims it into the ground.
    const eng::Vector3 forward =
        eng::Vector3::ProjectOnPlane(CamParentTrans->Forward(), eng::Vector3::Up()).Normalized();
    const eng::Vector3 right =
        eng::Vector3::ProjectOnPlane(CamParentTrans->Right(), eng::Vector3::Up()).Normalized();
    const eng::Vector2 input = MyJoystick->Direction();
    const eng::Vector3 direction = forward * input.y + right * input.x;
    eng::Vector3 force = direction * MoveSpeed * eng::Time::DeltaTime();
    if (IsJump)
        force = force * MoveSpeedRate_InSky;
    if (Rigid)
        Rigid->AddForce(force, eng::ForceMode::VelocityChange);
    if (BodyTrans) {
        // The target keeps the body's own height, so the body turns without tipping.
        const eng::Vector3 p = GetTransform().Position();
        BodyTrans->LookAt(eng::Vector3(p.x + direction.x, p.y, p.z + direction.z));
    }
}

void Player::Jump() {
    if (!IsJump)
        StartRoutine(ENG_ROUTINE(JumpCor));
}

eng::Routine Player::CheckOnGround() {
    for (;;) {
        if (FootTrans) {
            eng::RaycastHit hit;
            // The sphere starts 1 above the feet with radius 0.5 and travels 0.65, so its
            // underside ends 0.15 below them.
            IsJump = !eng::Physics::SphereCast(FootTrans->Position() + eng::Vector3(0.0f, 1.0f, 0.0f), 0.5f,
                                               eng::Vector3::Down(), hit, 0.65f,
                                               eng::LayerMask::GetMask({"Ground"}));
        }
        co_await eng::WaitForSeconds{0.1f};
    }
}

eng::Routine Player::JumpCor() {
    ++runningJumps_;
    IsChargingJump = true;
    IsJump = true;
    // The impulses shrink by 0.4 each step; the ones past the cutoff add under one percent in all, so
    // the routine ends there instead of pushing for the life of the object.
    const float cutoff = std::abs(JumpPower) * JumpImpulseCutoff;
    eng::Vector3 impulse(0.0f, JumpPower, 0.0f);
    do {
        if (Rigid)
            Rigid->AddForce(impulse, eng::ForceMode::Impulse);
        // With JumpPower 1 the impulses are 1, 0.4, 0.16, 0.064, 0.0256 and 0.01024; the next,
        // about 0.0041, is under the cutoff of 0.01. A JumpPower of zero ends after one pass.
        impulse = impulse * 0.4f;
        co_await eng::WaitForSeconds{0.1f};
    } while (std::abs(impulse.y) >= cutoff && cutoff > 0.0f);
    // The ground probe can clear IsJump while impulses still run, so jumps may overlap; the flag
    // drops with the last one.
    IsChargingJump = --runningJumps_ > 0;
}

void Player::OnCollisionStay(eng::Collision& collision) {
    if (collision.ContactCount() < 1)
        return;
    const eng::Vector3 n = collision.GetContact(0).Normal;
    eng::Log::Info("({:.2f}, {:.2f}, {:.2f})", n.x, n.y, n.z);
}
