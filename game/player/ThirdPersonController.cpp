#include "game/player/ThirdPersonController.h"

void ThirdPersonController::SetPlayerState(ePlayerState state) {
    State = state;
}
void ThirdPersonController::Init() {}
void ThirdPersonController::LoadPosition(eng::Vector3) {}
void ThirdPersonController::SetTweenPosition(eng::Vector3, eng::Vector3) {}
void ThirdPersonController::SetBodyEulerAngle(eng::Vector3) {}
void ThirdPersonController::InitCamera() {}
void ThirdPersonController::GetHurt(eng::Vector3, float, bool) {}
void ThirdPersonController::OnJump() {}
void ThirdPersonController::CameraRotation() {}
void ThirdPersonController::CameraRotation(const eng::PointerEvent&) {}
void ThirdPersonController::SetCamDistance(float) {}
float ThirdPersonController::ClampAngle(float lfAngle, float, float) {
    return lfAngle;
}
