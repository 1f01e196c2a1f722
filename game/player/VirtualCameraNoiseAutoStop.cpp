/*
 * Starts a delayed routine on each enabling, which then sets both gains of the camera's noise
 * stage to zero.
 */
#include "game/player/VirtualCameraNoiseAutoStop.h"

#include "engine/camera/CameraNoise.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

void VirtualCameraNoiseAutoStop::OnEnable() {
    if (!VirtualCamera)
        return;
    // A quick off and on restarts the delay.
    StopRoutine("StopVirualCamNoiseCor");
    StartRoutine(ENG_ROUTINE(StopVirualCamNoiseCor));
}

eng::Routine VirtualCameraNoiseAutoStop::StopVirualCamNoiseCor() {
    co_await eng::WaitForSeconds{StopDelay};
    StopNoise();
}

// Looks the camera up again because it may have gone during the delay, and because this public
// method can be called without OnEnable's check.
void VirtualCameraNoiseAutoStop::StopNoise() {
    eng::VirtualCamera* camera = VirtualCamera.Get();
    eng::CameraNoise* noise = camera ? camera->Noise() : nullptr;
    if (!noise) {
        eng::Log::Error("VirtualCameraNoiseAutoStop on {}: the virtual camera has no noise stage",
                        GetGameObject().Name());
        return;
    }
    noise->AmplitudeGain = 0.0f;
    noise->FrequencyGain = 0.0f;
}
