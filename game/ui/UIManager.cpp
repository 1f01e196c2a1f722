#include "game/ui/UIManager.h"

void UIManager::FadeInOut(float, std::function<void()> fadeOutComplete, std::function<void()> fadeInComplete,
                          float, bool) {
    if (fadeOutComplete)
        fadeOutComplete();
    if (fadeInComplete)
        fadeInComplete();
}
void UIManager::InitScore() {}
void UIManager::UpdateCurrHeightTxt(float) {}
void UIManager::UpdateCurrTimeTxt(float) {}
void UIManager::UpdateCurrCollectEggCount(int) {}
void UIManager::UpdateThisGameCollectEggCount(int) {}
void UIManager::UpdateTotalEggCoin(int) {}
void UIManager::UpdateCurrCharacterName() {}
void UIManager::ActiveTitleUI() {}
void UIManager::ActiveInGameUI() {}
void UIManager::SetActiveControllerUI(bool) {}
void UIManager::ActiveGameOverUI() {}
void UIManager::SetActiveNewRankPanel(bool) {}
void UIManager::UpdateGameOverUI_NewTier() {}
void UIManager::ActiveAskResurrectionAtCheckPointUI() {}
void UIManager::ActiveSettingPanel(bool) {}
void UIManager::SetActiveAskUnLockCharacter(bool, UnLockCharacterNPC*) {}
void UIManager::MoveSlider_CameraDistance() {}
void UIManager::OnClickDown_Jump() {}
void UIManager::OnClickUp_Jump() {}
void UIManager::ShowCinemaScript(const std::vector<ScriptData>&) {}
void UIManager::NPCTalk(bool, eng::Vector3, const std::string&) {}
void UIManager::UpdateTestValue_CurrJumpHeight(float) {}
