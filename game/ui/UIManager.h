#pragma once
// The screen controller of the game scene: every panel, text, button, slider and switch of the screen
// layout, the panel set of each situation, the texts, the screen fade, the button handlers, the options
// and the jump button, the intro's typed lines and the NPC speech bubble.
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "foundations/SceneSingletonDontDestory.h"
#include "game/map/UnLockCharacterNPC.h"
#include "game/player/Joystick.h"
#include "game/ui/ScriptData.h"

#include <functional>
#include <string>
#include <vector>

class UIManager final : public SceneSingletonDontDestory<UIManager> {
public:
    eng::Ref<Joystick> MyJoystick;
    eng::Ref<eng::VirtualCamera> PlayerCam;

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("MyJoystick", &UIManager::MyJoystick),
                              eng::State("PlayerCam", &UIManager::PlayerCam)};
    }

    // The screen fade.
    void FadeInOut(float stayTimeAtScreenOut, std::function<void()> fadeOutComplete,
                   std::function<void()> fadeInComplete, float fadeInOutSpeed, bool isStartFadeOutFuncEarly);

    // Texts and panels.
    void InitScore();
    void UpdateCurrHeightTxt(float value);
    void UpdateCurrTimeTxt(float value);
    void UpdateCurrCollectEggCount(int value);
    void UpdateThisGameCollectEggCount(int value);
    void UpdateTotalEggCoin(int value);
    void UpdateCurrCharacterName();
    void ActiveTitleUI();
    void ActiveInGameUI();
    void SetActiveControllerUI(bool value);
    void ActiveGameOverUI();
    void SetActiveNewRankPanel(bool value);
    void UpdateGameOverUI_NewTier();
    void ActiveAskResurrectionAtCheckPointUI();
    void ActiveSettingPanel(bool value);
    void SetActiveAskUnLockCharacter(bool value, UnLockCharacterNPC* talkingNPC);

    // Options and the jump button.
    void MoveSlider_CameraDistance();
    void OnClickDown_Jump();
    void OnClickUp_Jump();

    // The intro's lines, the NPC speech bubble, development.
    void ShowCinemaScript(const std::vector<ScriptData>& scriptList);
    void NPCTalk(bool isActivate, eng::Vector3 TalkingUIPosition, const std::string& Talking);
    void UpdateTestValue_CurrJumpHeight(float value);
};
