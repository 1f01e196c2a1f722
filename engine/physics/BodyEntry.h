#pragma once
// One registered collider as the Bullet world holds it: its Bullet object, its geometry in world space
// at the last sync, and what the scans remember of it.
#include "engine/core/Quaternion.h"
#include "engine/physics/ColliderShape.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class Collider;
class Rigidbody;
class Transform;

struct BodyEntry {
    Collider* collider = nullptr;         // a collider leaves before it is freed
    const Transform* transform = nullptr; // the collider's, which lives as long as it
    Rigidbody* rigidbody = nullptr;       // the body that moves this collider, if one does
    std::uint64_t seq = 0;                // registration order, unique; contact pairs are sorted by it
    int slot = -1;
    bool controller = false;
    bool trigger = false;

    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    Vector3 position;          // of the shape's centre
    Quaternion rotation;       // of the shape (upright capsules keep none)
    Quaternion objectRotation; // of the object
    Vector3 localOffset;       // object origin to shape centre, scaled, along the object's axes
    Vector3 halfExtents;       // box
    float radius = 0.0f;       // sphere, capsule
    float halfSegment = 0.0f;  // capsule: from its centre to the centre of either end
    int axis = 1;              // capsule

    std::unique_ptr<btConvexShape> shape;
    std::unique_ptr<btCollisionObject> object; // a btRigidBody while a rigid body moves it
    bool dynamic = false;                      // moved by the solver, pose written back
    Vector3 force;                             // applied over the next step, then cleared
    std::uint64_t poseVersion = 0;
    bool inWorld = false;
    bool dirty = false;           // listed to be rebuilt before the next query
    bool moved = false;           // listed as moved since the last physics phase
    std::uint64_t activeRun = 0;  // the contact scan that last started from it
    std::string refusal;          // why it is left out of the world, as last reported
    bool settingsRefused = false; // the refusal is of its settings, which only a rebuild reads again
};

} // namespace eng
