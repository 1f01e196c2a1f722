#pragma once
// A body that leaves the camera where its own object stands (a set-up shot); the virtual camera's
// look-at target, when it has one, aims it.
#include "engine/camera/CameraBody.h"

namespace eng {

class FixedBody final : public CameraBody {
public:
    void Place(const VirtualCamera& camera, CameraState& state, float dt, bool snap) override;
};

} // namespace eng
