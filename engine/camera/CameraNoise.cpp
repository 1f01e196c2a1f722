/*
 * Shakes a camera state with sine waves sampled from a clock of its own, which Apply advances
 * before it reads them. Six channels, one per axis of shift and turn, keep the axes out of step.
 */
#include "engine/camera/CameraNoise.h"

#include "engine/core/Mathf.h"

#include <cmath>

namespace eng {
namespace {

// Two sines of unrelated frequencies per channel: smooth, and it does not visibly repeat.
float Wave(double t, float frequency, int channel) {
    const double f = frequency * (1.0 + 0.37 * channel);
    const double phase = 1.7 * channel;
    // The weights add up to 1, so the wave stays within [-1, 1] and an amplitude is the largest
    // swing before the gain.
    return static_cast<float>(0.6 * std::sin(2.0 * Mathf::Pi * f * t + phase) +
                              0.4 * std::sin(2.0 * Mathf::Pi * f * 2.31 * t + 2.0 * phase));
}

} // namespace

void CameraNoise::Apply(CameraState& state, float dt) {
    time_ += static_cast<double>(dt) * FrequencyGain;
    if (AmplitudeGain == 0.0f)
        return;
    const Vector3 shift(PositionAmplitude.x * Wave(time_, Frequency, 0),
                        PositionAmplitude.y * Wave(time_, Frequency, 1),
                        PositionAmplitude.z * Wave(time_, Frequency, 2));
    const Vector3 turn(RotationAmplitude.x * Wave(time_, Frequency, 3),
                       RotationAmplitude.y * Wave(time_, Frequency, 4),
                       RotationAmplitude.z * Wave(time_, Frequency, 5));
    // The shift is along the camera's own axes and uses the rotation before the turn below changes
    // it.
    state.position = state.position + state.rotation * (shift * AmplitudeGain);
    state.rotation = state.rotation * Quaternion::Euler(turn * AmplitudeGain);
}

} // namespace eng
