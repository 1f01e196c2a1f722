#pragma once
// A collider's shape as authored, before the object's scale: what the physics world builds its body from.
#include "engine/core/Vector3.h"

namespace eng {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 center;       // offset from the object's origin, in its local frame
    Vector3 size;         // box: full edge lengths
    float radius = 0.0f;  // sphere, capsule
    float height = 0.0f;  // capsule: end to end, at least two radii
    int axis = 1;         // capsule: 0 x, 1 y, 2 z
    bool upright = false; // the character capsule stands along world y, whatever the object's rotation
};

} // namespace eng
