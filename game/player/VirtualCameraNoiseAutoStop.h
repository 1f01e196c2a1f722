#pragma once
// Silences a virtual camera's shake a moment after this component is switched on. A scene places it and
// sets the camera, which must carry a noise stage; the gains are not restored afterwards.
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

class VirtualCameraNoiseAutoStop final : public eng::Behaviour {
public:
    eng::Ref<eng::VirtualCamera> VirtualCamera;
    float StopDelay = 0.5f; // seconds of game time

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("VirtualCamera", &VirtualCameraNoiseAutoStop::VirtualCamera),
                              eng::Tunable("StopDelay", &VirtualCameraNoiseAutoStop::StopDelay)};
    }

    void StopNoise();

protected:
    void OnEnable() override;

private:
    eng::Routine StopVirualCamNoiseCor();
};
