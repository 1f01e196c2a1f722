#pragma once
// One contact of a CharacterController::Move, as OnControllerColliderHit receives it.
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"

namespace eng {

class CharacterController;
class GameObject;
class Transform;

class ControllerColliderHit {
public:
    ControllerColliderHit(CharacterController& controller, Collider& collider, Vector3 point, Vector3 normal,
                          Vector3 moveDirection, float moveLength);

    // These throw MissingReferenceError once the object is gone.
    CharacterController& GetController() const;
    Collider& GetCollider() const;
    GameObject& GetGameObject() const;
    Transform& GetTransform() const;

    // Where the capsule touched the other collider, and that surface's normal there (towards the capsule).
    Vector3 Point() const { return point_; }
    Vector3 Normal() const { return normal_; }
    // The direction of the part of the move that ended here, and how far it went before touching.
    Vector3 MoveDirection() const { return moveDirection_; }
    float MoveLength() const { return moveLength_; }

private:
    Ref<Collider> controller_;
    Ref<Collider> collider_;
    Vector3 point_;
    Vector3 normal_;
    Vector3 moveDirection_;
    float moveLength_;
};

} // namespace eng
