#pragma once
// Drives the main camera (the Camera on its object) from the virtual cameras, once per frame after
// LateUpdate. A change of the live virtual camera blends from where the camera was over DefaultBlend
// seconds with an ease in and out (0 cuts); the first live camera is a cut.
#include "engine/camera/CameraState.h"
#include "engine/core/Fields.h"
#include "engine/scene/Behaviour.h"

namespace eng {

class VirtualCamera;

class CameraBrain final : public Behaviour {
public:
    float DefaultBlend = 2.0f;
    // Blend and follow in real time (a paused game's camera still blends).
    bool IgnoreTimeScale = false;

    static constexpr auto Fields() {
        return FieldList{Tunable("DefaultBlend", &CameraBrain::DefaultBlend),
                         Tunable("IgnoreTimeScale", &CameraBrain::IgnoreTimeScale)};
    }

    VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
    bool IsBlending() const { return blending_; }
    // Places the camera for this frame (the camera phase calls it).
    void PlaceCamera(VirtualCamera* best, float scaledDelta, float realDelta);

    static float Ease(float t) { return t * t * (3.0f - 2.0f * t); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<VirtualCamera> live_;
    bool hasOutput_ = false;
    bool blending_ = false;
    float blendElapsed_ = 0.0f;
    CameraState blendFrom_;
    CameraState output_;
};

} // namespace eng
