#pragma once
// The motion of a character controller: depenetration, then a swept collide-and-slide in three passes
// (up, across, down) with the step offset and the slope limit.
#include "engine/physics/BulletScene.h"
#include "engine/physics/CharacterController.h"

#include <vector>

namespace eng {

class CharacterMotor {
public:
    explicit CharacterMotor(BulletScene& scene) : scene_(scene) {}

    // Moves the controller's capsule by `motion` and writes its object's position; `hits` gets the contacts
    // in the order they happened, the ground last when the move ended on it.
    CollisionFlags Move(CharacterController& controller, Vector3 motion,
                        std::vector<ControllerColliderHit>& hits);

private:
    enum class Pass { Up, Across, Down };
    struct Contact {
        BodyEntry* entry;
        Vector3 point;
        Vector3 normal;
        Vector3 direction;
        float length;
    };
    struct Outcome {
        Vector3 position;
        CollisionFlags flags = CollisionFlags::None;
        bool endedOnSteep = false;
    };

    Vector3 Depenetrate(Vector3 position);
    Outcome Run(Vector3 start, Vector3 across, float up, float down, float lift);
    Vector3 Slide(Vector3 position, Vector3 motion, Pass pass, Outcome& outcome);
    bool Walkable(Vector3 normal) const;

    BulletScene& scene_;
    // The move under way.
    BodyEntry* entry_ = nullptr;
    QueryFilter filter_;
    float skin_ = 0.0f;
    float slopeLimit_ = 0.0f;
    std::vector<Contact> contacts_;
};

} // namespace eng
