/*
 * Turns the best virtual camera into the pose of this object and the field of view of its Camera.
 * PlaceCamera first notices a change of live camera, then computes that camera's state and mixes
 * it with the stored start of a running blend. The result is kept in output_, where the next blend
 * begins.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace eng {

void CameraBrain::OnEnable() {
    CameraRig::Of(GetWorld()).Add(*this);
}

void CameraBrain::OnDisable() {
    CameraRig::Of(GetWorld()).Remove(*this);
}

void CameraBrain::PlaceCamera(VirtualCamera* best, float scaledDelta, float realDelta) {
    const float dt = IgnoreTimeScale ? realDelta : scaledDelta;
    bool snap = false;
    if (!(live_ == best)) {
        snap = true;
        live_ = Ref<VirtualCamera>(best);
        if (best && hasOutput_ && DefaultBlend > 0.0f) {
            blendFrom_ = output_; // from where the camera is, also in the middle of a blend
            blending_ = true;
            blendElapsed_ = 0.0f;
        } else {
            blending_ = false;
        }
    }
    // The camera stays where it was, and output_ is kept, so a later virtual camera can still
    // blend from it.
    if (!best)
        return;
    CameraState state = best->ComputeState(dt, snap);
    if (blending_) {
        blendElapsed_ += dt;
        const float t = Mathf::Clamp01(blendElapsed_ / DefaultBlend);
        // With DefaultBlend 2, after 0.5 s t is 0.25 and Ease gives 0.0625 * 2.5, about 0.16 of
        // the way.
        state = CameraState::Lerp(blendFrom_, state, Ease(t));
        if (t >= 1.0f)
            blending_ = false;
    }
    output_ = state;
    hasOutput_ = true;
    GetTransform().SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = GetComponent<Camera>())
        camera->FieldOfView = state.fieldOfView;
}

} // namespace eng
