/*
 * Turns pointer drags into orbit angles, which LateUpdate applies to the camera each time, even
 * when nothing was dragged.
 */
#include "app/cloudclimb/DemoDragArea.h"

#include <algorithm>

void DemoDragArea::PointerDragged(eng::PointerEvent& data) {
    Yaw += data.delta.x * DegreesPerPixel;
    // Dragging up looks down on the scene from higher.
    Pitch = std::clamp(Pitch - data.delta.y * DegreesPerPixel, 5.0f, 80.0f);
}

void DemoDragArea::LateUpdate() {
    eng::Camera* eye = Eye.Get();
    eng::GameObject* target = Target.Get();
    if (!eye || !target)
        return;
    const eng::Quaternion turn = eng::Quaternion::Euler(Pitch, Yaw, 0.0f);
    const eng::Vector3 centre = target->GetTransform().Position();
    // Stepping back from the centre along the view direction keeps the target in the middle of the
    // picture.
    eye->GetTransform().SetPositionAndRotation(centre - turn * eng::Vector3::Forward() * Distance, turn);
}
