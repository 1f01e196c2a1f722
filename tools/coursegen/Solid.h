#pragma once
// A box standing upright, turned about the vertical only: the shape of a ground's collider, as the
// generator places it and as the checker reads it back from the scene.
#include "engine/core/Vector3.h"

namespace coursegen {

struct Solid {
    eng::Vector3 centre;
    eng::Vector3 half; // half the size along the box's own axes
    float yaw = 0.0f;  // degrees; positive turns +z toward +x

    float Top() const { return centre.y + half.y; }
    float Bottom() const { return centre.y - half.y; }
    // Half the box's width along a horizontal unit direction (x, z).
    float ExtentAlong(float dx, float dz) const;
    // Whether (x, z) lies on the box's top, at least `margin` inside its edges.
    bool Covers(float x, float z, float margin = 0.0f) const;
};

// The horizontal distance between two boxes' footprints; 0 when they overlap.
float FootprintGap(const Solid& a, const Solid& b);

} // namespace coursegen
