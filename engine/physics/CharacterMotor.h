#pragma once
// The motion of a character controller: depenetration, then a swept collide-and-slide in three passes
// (up, across, down) with the slope limit; where the walk is stopped by something low enough, a second
// try lifted by the step offset.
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
    // What the capsule met, as walking sees it.
    struct Surface {
        Vector3 normal; // reported to the hit
        bool steep = false;
        bool low = false; // at or below the step reach
    };
    struct Outcome {
        Vector3 position;
        CollisionFlags flags = CollisionFlags::None;
        bool onGround = false;   // the down pass ended on a face that can be stood on
        bool stoppedLow = false; // the walk met a wall low enough to step onto
    };

    Vector3 Depenetrate(Vector3 position);
    Outcome Run(Vector3 start, Vector3 across, float up, float down, float lift,
                std::vector<Contact>& contacts);
    Vector3 Slide(Vector3 position, Vector3 motion, Pass pass, Outcome& outcome,
                  std::vector<Contact>& contacts);
    Surface SurfaceOf(const SweepHit& hit, Pass pass) const;
    bool Walkable(Vector3 normal) const;

    BulletScene& scene_;
    // The move under way.
    BodyEntry* entry_ = nullptr;
    QueryFilter filter_;
    float skin_ = 0.0f;
    float slopeLimit_ = 0.0f;
    float stepOffset_ = 0.0f;
    float reach_ = 0.0f; // the highest a box's edge may be for the capsule to step onto it, this run
    std::vector<Contact> contacts_;
    std::vector<Contact> stepContacts_;
};

} // namespace eng
