#include "game/player/CamRotate.h"

#include "game/flow/GameManager.h"

bool CamRotate::SettingPlayerController() {
    GameManager* game = GameManager::Instance();
    if (!game || !game->PlayerController)
        return false;
    PlayerController = game->PlayerController;
    return true;
}

void CamRotate::PointerDragged(eng::PointerEvent& eventData) {
    // A destroyed controller counts as unset, so a new spawn is found by the next drag.
    if (!PlayerController && !SettingPlayerController())
        return;
    ThirdPersonController& player = *PlayerController;
    if (!player.IsWaitPlaying)
        player.CameraRotation(eventData);
}
