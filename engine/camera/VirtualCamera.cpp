/*
 * Computes the state a virtual camera asks for, starting from its own object's pose and letting
 * the components beside it change that in turn. The order matters: the aim needs the position the
 * body chose, and the noise comes last so that the aim does not undo its turn. Enabling the camera
 * enters it in the world's CameraRig, disabling it takes it out.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraBody.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/ThirdPersonFollow.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace eng {

CameraBody* VirtualCamera::Body() const {
    return GetComponent<CameraBody>();
}

ThirdPersonFollow* VirtualCamera::ThirdPersonBody() const {
    return dynamic_cast<ThirdPersonFollow*>(Body());
}

CameraNoise* VirtualCamera::Noise() const {
    return GetComponent<CameraNoise>();
}

CameraState VirtualCamera::ComputeState(float dt, bool snap) {
    CameraState state;
    state.position = GetTransform().Position();
    state.rotation = GetTransform().Rotation();
    state.fieldOfView = FieldOfView;
    CameraBody* body = Body();
    if (body && body->Enabled())
        body->Place(*this, state, dt, snap);
    if (const Transform* aim = LookAt.Get(); aim && !(body && body->Enabled() && body->AimsItself())) {
        const Vector3 to = aim->Position() - state.position;
        // A target at the camera's own position gives no direction, so the rotation stays as it
        // was.
        if (to.SqrMagnitude() > Mathf::ZeroSqrLength)
            state.rotation = Quaternion::LookRotation(to);
    }
    if (CameraNoise* noise = Noise(); noise && noise->Enabled())
        noise->Apply(state, dt);
    return state;
}

void VirtualCamera::OnEnable() {
    // Each enabling takes a new, higher order, which lets this camera win over others of equal
    // priority.
    activation_ = CameraRig::Of(GetWorld()).Add(*this);
}

void VirtualCamera::OnDisable() {
    CameraRig::Of(GetWorld()).Remove(*this);
}

} // namespace eng
