#pragma once
// One point of a collision contact.
#include "engine/core/Vector3.h"

namespace eng {

struct ContactPoint {
    Vector3 Point;           // on the other collider's surface
    Vector3 Normal;          // from the other collider towards the receiving one
    float Separation = 0.0f; // negative while the two overlap
};

} // namespace eng
