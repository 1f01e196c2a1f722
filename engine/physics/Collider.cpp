/*
 * Ties a collider to the physics world: enabling adds it, disabling removes it, and destruction
 * makes the world forget it if it is still registered.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

#include <fmt/ostream.h>

namespace eng {

Collider::~Collider() {
    if (physics_)
        physics_->Forget(*this);
}

void Collider::Center(Vector3 center) {
    center_ = center;
    SettingsChanged();
}

void Collider::IsTrigger(bool trigger) {
    isTrigger_ = trigger;
    SettingsChanged();
}

int Collider::Layer() const {
    return GetGameObject().Layer();
}

Rigidbody* Collider::AttachedRigidbody() const {
    // Null while the collider is not registered, even if its object has a rigid body.
    return physics_ ? physics_->BodyOf(*this) : nullptr;
}

std::string Collider::CenterError() const {
    return IsFinite(center_) ? std::string() : fmt::format("Center {} is not finite", fmt::streamed(center_));
}

void Collider::SettingsChanged() {
    // Unregistered, there is no body to rebuild; the new value simply waits in its field.
    if (physics_)
        physics_->Changed(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Of(GetWorld()).Add(*this);
}

void Collider::OnDisable() {
    if (physics_)
        physics_->Remove(*this);
}

} // namespace eng
