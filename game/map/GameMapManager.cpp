#include "game/map/GameMapManager.h"

void GameMapManager::UpdateStepGround() {}
void GameMapManager::SetActiveDecoration(bool) {}
void GameMapManager::SetActiveBaseCamp(bool) {}
void GameMapManager::Init() {}
void GameMapManager::SetPlayerTransform(eng::Transform& playerTrans) {
    PlayerTrans = &playerTrans;
}
void GameMapManager::SettingEggCoin() {}
void GameMapManager::UpdateEggCoinActivate() {}
