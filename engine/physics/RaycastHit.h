#pragma once
// What a cast query hit.
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"

namespace eng {

class Transform;

class RaycastHit {
public:
    RaycastHit() = default;
    RaycastHit(Collider& collider, Vector3 point, Vector3 normal, float distance);

    // These throw MissingReferenceError when there was no hit or the object is gone.
    Collider& GetCollider() const;
    Transform& GetTransform() const;

    Vector3 Point() const { return point_; }
    Vector3 Normal() const { return normal_; }
    // How far the cast shape travelled before touching.
    float Distance() const { return distance_; }

private:
    Ref<Collider> collider_;
    Vector3 point_;
    Vector3 normal_;
    float distance_ = 0.0f;
};

} // namespace eng
