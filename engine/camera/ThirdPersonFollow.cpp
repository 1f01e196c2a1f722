#include "engine/camera/ThirdPersonFollow.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace eng {
namespace {

// The share of the remaining way covered in dt with a damping time of `seconds` (0: all of it).
float Approach(float seconds, float dt) {
    return seconds <= 0.0f ? 1.0f : 1.0f - std::exp(-dt / seconds);
}

} // namespace

void ThirdPersonFollow::Place(const VirtualCamera& camera, CameraState& state, float dt, bool snap) {
    const Transform* target = camera.Follow.Get();
    if (!target)
        target = &camera.GetTransform();
    const Quaternion rotation = target->Rotation();
    const Vector3 goal = target->Position();
    if (snap) {
        followPoint_ = goal;
    } else {
        // Damped in the target's frame, so that "behind" lags differently from "beside".
        const Vector3 local = Quaternion::Inverse(rotation) * (goal - followPoint_);
        const Vector3 moved(local.x * Approach(Damping.x, dt), local.y * Approach(Damping.y, dt),
                            local.z * Approach(Damping.z, dt));
        followPoint_ = followPoint_ + rotation * moved;
    }
    state.rotation = rotation;
    state.position =
        followPoint_ + rotation * ShoulderOffset - (rotation * Vector3::Forward()) * CameraDistance;
}

} // namespace eng
