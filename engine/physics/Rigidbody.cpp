/*
 * Keeps the settings in the component and leaves all motion to the physics world behind physics_,
 * which is null while the body is not registered. Settings are stored in either state, whereas
 * velocities and forces given to an unregistered body are dropped and its velocities read as zero.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

#include <fmt/ostream.h>

namespace eng {

// Covers a body freed while still registered, which would otherwise leave the physics world with a
// dangling pointer.
Rigidbody::~Rigidbody() {
    if (physics_)
        physics_->Forget(*this);
}

void Rigidbody::Mass(float mass) {
    mass_ = mass;
    SettingsChanged();
}

void Rigidbody::UseGravity(bool use) {
    useGravity_ = use;
    SettingsChanged();
}

void Rigidbody::IsKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    SettingsChanged();
}

void Rigidbody::SettingsChanged() {
    // Without a world the new value simply waits in its field.
    if (physics_)
        physics_->Changed(*this);
}

Vector3 Rigidbody::Velocity() const {
    return physics_ ? physics_->Velocity(*this) : Vector3::Zero();
}

void Rigidbody::Velocity(Vector3 velocity) {
    if (Usable("velocity", velocity))
        physics_->Velocity(*this, velocity);
}

Vector3 Rigidbody::AngularVelocity() const {
    return physics_ ? physics_->AngularVelocity(*this) : Vector3::Zero();
}

void Rigidbody::AngularVelocity(Vector3 radiansPerSecond) {
    if (Usable("angular velocity", radiansPerSecond))
        physics_->AngularVelocity(*this, radiansPerSecond);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (Usable("force", force))
        physics_->AddForce(*this, force, mode);
}

bool Rigidbody::Usable(std::string_view what, Vector3 value) const {
    // Tested before registration, so a bad value is logged even when the body is in no world. A
    // true result also guarantees that physics_ is not null, which the callers rely on.
    if (!IsFinite(value)) {
        Log::Error("Rigidbody on '{}': the {} {} is not finite; it is refused", Name(), what,
                   fmt::streamed(value));
        return false;
    }
    return physics_ != nullptr;
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Of(GetWorld()).Add(*this);
}

void Rigidbody::OnDisable() {
    if (physics_)
        physics_->Remove(*this);
}

} // namespace eng
