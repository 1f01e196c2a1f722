#include "game/flow/GameManager.h"

void GameManager::SetGameState(eGameState state) {
    State = state;
}
ePlayerState GameManager::GetPlayerState() const {
    const ThirdPersonController* player = PlayerController.Get();
    return player ? player->State : ePlayerState::Waiting;
}
void GameManager::KillPlayer() {}
void GameManager::SetIsWaitPlaying(bool value) {
    IsWaitPlaying = value;
}
void GameManager::GetEgg(int value) {
    CurrCollectEggCount += value;
}
void GameManager::UpdateHeightTxt() {}
void GameManager::UdpatePlayTimeTxt() {}
void GameManager::SpawnPlayerInMapEditor() {}
void GameManager::Init() {}
void GameManager::FinishCurrentGame() {}
bool GameManager::RecordBestScore() {
    return false;
}
bool GameManager::RecordNewTier() {
    return false;
}
void GameManager::AddCurrCollectEggToTotalEggCoin() {}
void GameManager::SaveGame(CheckPoint&) {}
void GameManager::SaveRecordBeforeRespawn() {}
void GameManager::Resurrection(bool) {}
void GameManager::LoadGame() {}
