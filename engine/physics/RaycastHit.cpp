/*
 * Holds the result of a cast and reaches the transform through the collider's Ref at each call
 * instead of storing it.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"

namespace eng {

RaycastHit::RaycastHit(Collider& collider, Vector3 point, Vector3 normal, float distance)
    : collider_(collider), point_(point), normal_(normal), distance_(distance) {}

Collider& RaycastHit::GetCollider() const {
    return *collider_;
}
Transform& RaycastHit::GetTransform() const {
    return collider_->GetTransform();
}

} // namespace eng
