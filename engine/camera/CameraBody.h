#pragma once
// The body stage of a virtual camera, a component beside it: it places the camera each frame the
// virtual camera is in use. `snap` asks for the pose without damping (the camera just became live).
#include "engine/camera/CameraState.h"
#include "engine/scene/Behaviour.h"

namespace eng {

class VirtualCamera;

class CameraBody : public Behaviour {
public:
    virtual void Place(const VirtualCamera& camera, CameraState& state, float dt, bool snap) = 0;
    // Whether the body keeps the camera behind its target and aims along it (no look-at aim then).
    virtual bool AimsItself() const { return false; }
};

} // namespace eng
