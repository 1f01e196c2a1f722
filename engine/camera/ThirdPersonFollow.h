#pragma once
// A body that keeps the camera behind its virtual camera's follow target: at the target's position plus
// the shoulder offset in the target's frame, CameraDistance back along the target's forward, looking the
// way the target faces. Damping (seconds per axis of the target's frame) smooths the follow point.
#include "engine/camera/CameraBody.h"
#include "engine/core/Fields.h"

namespace eng {

class ThirdPersonFollow final : public CameraBody {
public:
    float CameraDistance = 4.0f;
    Vector3 ShoulderOffset = Vector3(0.5f, 0.3f, 0.0f);
    Vector3 Damping = Vector3(0.1f, 0.3f, 0.1f);

    static constexpr auto Fields() {
        return FieldList{Tunable("CameraDistance", &ThirdPersonFollow::CameraDistance),
                         Tunable("ShoulderOffset", &ThirdPersonFollow::ShoulderOffset),
                         Tunable("Damping", &ThirdPersonFollow::Damping)};
    }

    void Place(const VirtualCamera& camera, CameraState& state, float dt, bool snap) override;
    bool AimsItself() const override { return true; }

private:
    Vector3 followPoint_;
};

} // namespace eng
