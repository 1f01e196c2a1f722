#pragma once
// A candidate for the main camera. The camera brain makes the highest-priority enabled virtual camera
// live (of equal ones, the most recently enabled), so switching a camera's object on takes over and
// switching it off goes back. Its body stage (ThirdPersonFollow, FixedBody) and noise stage
// (CameraNoise) are components on the same object; without a body the camera stands at its object.
#include "engine/camera/CameraState.h"
#include "engine/core/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

#include <cstdint>

namespace eng {

class CameraBody;
class CameraNoise;
class ThirdPersonFollow;

class VirtualCamera final : public Behaviour {
public:
    int Priority = 10;
    Ref<Transform> Follow;
    Ref<Transform> LookAt;
    float FieldOfView = 60.0f;

    static constexpr auto Fields() {
        return FieldList{Tunable("Priority", &VirtualCamera::Priority),
                         Tunable("Follow", &VirtualCamera::Follow), Tunable("LookAt", &VirtualCamera::LookAt),
                         Tunable("FieldOfView", &VirtualCamera::FieldOfView)};
    }

    CameraBody* Body() const;
    // The body when it is a third-person follow, else null.
    ThirdPersonFollow* ThirdPersonBody() const;
    CameraNoise* Noise() const;

    // The state for this frame: body, look-at aim, then noise.
    CameraState ComputeState(float dt, bool snap);
    // Grows each time a virtual camera is enabled; the brain's tie-break.
    std::uint64_t ActivationOrder() const { return activation_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t activation_ = 0;
};

} // namespace eng
