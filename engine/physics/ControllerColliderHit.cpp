/*
 * Carries one contact of a controller move as plain values plus two Ref handles, and looks the
 * objects up again on each getter call, so the game object and transform always come from the
 * collider that was hit.
 */
#include "engine/physics/ControllerColliderHit.h"

#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"

namespace eng {

ControllerColliderHit::ControllerColliderHit(CharacterController& controller, Collider& collider,
                                             Vector3 point, Vector3 normal, Vector3 moveDirection,
                                             float moveLength)
    : controller_(controller), collider_(collider), point_(point), normal_(normal),
      moveDirection_(moveDirection), moveLength_(moveLength) {}

CharacterController& ControllerColliderHit::GetController() const {
    // The downcast holds because the constructor takes a CharacterController, though the field
    // keeps it as a Ref<Collider>.
    return static_cast<CharacterController&>(*controller_);
}
Collider& ControllerColliderHit::GetCollider() const {
    return *collider_;
}
GameObject& ControllerColliderHit::GetGameObject() const {
    return collider_->GetGameObject();
}
Transform& ControllerColliderHit::GetTransform() const {
    return collider_->GetTransform();
}

} // namespace eng
