#pragma once
// A body moved by the physics world: mass, gravity, velocity and forces. It moves the first collider of
// its object and writes the pose back to the object's transform after each step. A kinematic body is
// moved by its transform instead and pushes the bodies it meets.
#include "engine/core/Fields.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"

#include <string_view>

namespace eng {

class PhysicsWorld;
class BulletScene;

enum class ForceMode {
    Force,          // mass x distance / time², spread over the next step
    Acceleration,   // distance / time², spread over the next step, whatever the mass
    Impulse,        // mass x distance / time, at once
    VelocityChange, // distance / time, at once, whatever the mass
};

class Rigidbody final : public Behaviour {
public:
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    void Mass(float mass);
    bool UseGravity() const { return useGravity_; }
    void UseGravity(bool use);
    bool IsKinematic() const { return isKinematic_; }
    void IsKinematic(bool kinematic);

    // Zero while the body is not in the physics world (no enabled collider, or switched off).
    Vector3 Velocity() const;
    void Velocity(Vector3 velocity);
    Vector3 AngularVelocity() const;
    void AngularVelocity(Vector3 radiansPerSecond);
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    static constexpr auto Fields() {
        return FieldList{Property("Mass", &Rigidbody::mass_), Property("UseGravity", &Rigidbody::useGravity_),
                         Property("IsKinematic", &Rigidbody::isKinematic_)};
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BulletScene;
    void SettingsChanged();
    // Refuses a non-finite value with an error line; false as well while the body is not in the world.
    bool Usable(std::string_view what, Vector3 value) const;

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    PhysicsWorld* physics_ = nullptr; // while registered; the world's physics outlives every component
    int bodySlot_ = -1;               // the collider entry this body moves, when it has one
};

} // namespace eng
