/*
 * Holds the settings of a hand-moved capsule and carries out its moves. The setters store without
 * checking; SettingsError judges the values. Move has the physics world do the motion and fill
 * hits_, then sends each hit to the behaviours of the controller's object. flags_ keeps the result
 * of the last move that was not refused, and reporting_ bars a nested move while hits_ is walked.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CallbackSender.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SizeCheck.h"
#include "engine/scene/GameObject.h"

#include <fmt/ostream.h>

#include <cmath>

namespace eng {

void CharacterController::Radius(float radius) {
    radius_ = radius;
    SettingsChanged();
}

void CharacterController::Height(float height) {
    height_ = height;
    SettingsChanged();
}

void CharacterController::SlopeLimit(float degrees) {
    slopeLimit_ = degrees;
    SettingsChanged();
}

void CharacterController::StepOffset(float height) {
    stepOffset_ = height;
    SettingsChanged();
}

void CharacterController::SkinWidth(float width) {
    skinWidth_ = width;
    SettingsChanged();
}

// Skin, slope and step settings are not part of the shape; the motor reads them from the
// controller at each move.
ColliderShape CharacterController::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.axis = 1;
    s.upright = true;
    return s;
}

std::string CharacterController::SettingsError() const {
    std::string step;
    // Zero is valid. The motor lifts by the offset less the skin: 0.3 with a skin of 0.08 lifts
    // 0.22, and an offset within the skin never steps.
    if (!std::isfinite(stepOffset_) || stepOffset_ < 0.0f)
        step = fmt::format("StepOffset {} is not zero or more", stepOffset_);
    std::string slope;
    if (!std::isfinite(slopeLimit_))
        slope = fmt::format("SlopeLimit {} is not a number of degrees", slopeLimit_);
    return FirstError({CenterError(), PositiveSizeError("Radius", radius_),
                       PositiveSizeError("Height", height_), PositiveSizeError("SkinWidth", skinWidth_), step,
                       slope});
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    if (reporting_) {
        // The reports being sent are this controller's own list; a move now would rewrite it under them.
        Log::Error(
            "CharacterController.Move on '{}': called while its hits are reported; the move is refused",
            Name());
        return flags_;
    }
    PhysicsWorld* physics = Registered();
    if (!physics) {
        Log::Error("CharacterController.Move on '{}': the controller is not enabled; the move is refused",
                   Name());
        return flags_;
    }
    if (!IsFinite(motion)) {
        Log::Error("CharacterController.Move on '{}': the motion {} is not finite; the move is refused",
                   Name(), fmt::streamed(motion));
        return flags_;
    }
    // Stored before any hit is sent, so a handler that asks IsGrounded gets this move's answer.
    flags_ = physics->Move(*this, motion, hits_);
    if (hits_.empty())
        return flags_;
    reporting_ = true;
    for (ControllerColliderHit& hit : hits_) {
        // A handler of an earlier hit may have destroyed or deactivated the object; the remaining
        // hits are then dropped.
        if (!IsAlive() || !GetGameObject().ActiveInHierarchy())
            break;
        CallbackSender::Send(GetGameObject(), "OnControllerColliderHit",
                             [&](Behaviour& b) { b.OnControllerColliderHit(hit); });
    }
    // Send catches what handlers throw, so an exception there cannot skip this reset and leave
    // later moves refused.
    reporting_ = false;
    return flags_;
}

} // namespace eng
