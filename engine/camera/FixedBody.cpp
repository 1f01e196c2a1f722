/*
 * Copies the pose of the virtual camera's object into the state, without damping, so dt and snap
 * go unused.
 */
#include "engine/camera/FixedBody.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Transform.h"

namespace eng {

void FixedBody::Place(const VirtualCamera& camera, CameraState& state, float, bool) {
    state.position = camera.GetTransform().Position();
    state.rotation = camera.GetTransform().Rotation();
}

} // namespace eng
