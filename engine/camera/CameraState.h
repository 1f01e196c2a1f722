#pragma once
// Where a virtual camera puts the main camera: a pose and a field of view.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace eng {

struct CameraState {
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    float fieldOfView = 60.0f;

    // The blend from a to b at weight t in [0, 1].
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
        return {a.position + (b.position - a.position) * t, Quaternion::Slerp(a.rotation, b.rotation, t),
                a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
    }
};

} // namespace eng
