#pragma once
// Base of every collider: a shape at an offset from its object, a trigger flag, and the object's layer and
// tag. A collider is in the physics world while it is enabled in an active object and follows its object's
// transform (position, rotation and scale). Contact reports name the other collider.
#include "engine/core/Fields.h"
#include "engine/physics/ColliderShape.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace eng {

class PhysicsWorld;
class Rigidbody;
class BulletScene;

class Collider : public Behaviour {
public:
    ~Collider() override;

    Vector3 Center() const { return center_; }
    void Center(Vector3 center);
    bool IsTrigger() const { return isTrigger_; }
    void IsTrigger(bool trigger);
    // The object's layer (0 to 31), as layer masks test it.
    int Layer() const;
    // The rigid body that moves this collider, if one does.
    Rigidbody* AttachedRigidbody() const;

    // The shape before the object's scale.
    virtual ColliderShape Shape() const = 0;
    // Empty when the authored settings can be built; otherwise says which one cannot.
    virtual std::string SettingsError() const = 0;

    static constexpr auto Fields() {
        return FieldList{Property("Center", &Collider::center_),
                         Property("IsTrigger", &Collider::isTrigger_)};
    }

protected:
    Collider() = default;
    // Settings that change the body: the world rebuilds it before its next query or frame.
    void SettingsChanged();
    std::string CenterError() const;
    // The physics world while the collider is in it.
    PhysicsWorld* Registered() const { return physics_; }
    void OnEnable() final;
    void OnDisable() final;

    Vector3 center_;
    bool isTrigger_ = false;

private:
    friend class BulletScene;
    PhysicsWorld* physics_ = nullptr; // while registered; the world's physics outlives every component
    int slot_ = -1;
};

} // namespace eng
