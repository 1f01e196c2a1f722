#pragma once
// The noise stage of a virtual camera, a component beside it: a smooth shake of position and rotation
// (a few slow sine waves per axis) scaled by AmplitudeGain and sped up by FrequencyGain. With either gain
// at 0 the camera stands still.
#include "engine/camera/CameraState.h"
#include "engine/core/Fields.h"
#include "engine/scene/Behaviour.h"

namespace eng {

class CameraNoise final : public Behaviour {
public:
    float AmplitudeGain = 1.0f;
    float FrequencyGain = 1.0f;
    Vector3 PositionAmplitude = Vector3(0.03f, 0.03f, 0.0f); // world units
    Vector3 RotationAmplitude = Vector3(0.8f, 0.8f, 0.4f);   // degrees
    float Frequency = 0.6f;                                  // base waves per second

    static constexpr auto Fields() {
        return FieldList{Tunable("AmplitudeGain", &CameraNoise::AmplitudeGain),
                         Tunable("FrequencyGain", &CameraNoise::FrequencyGain),
                         Tunable("PositionAmplitude", &CameraNoise::PositionAmplitude),
                         Tunable("RotationAmplitude", &CameraNoise::RotationAmplitude),
                         Tunable("Frequency", &CameraNoise::Frequency)};
    }

    // Advances the noise by dt and shakes the state.
    void Apply(CameraState& state, float dt);

private:
    double time_ = 0.0;
};

} // namespace eng
