/*
 * Joins a screen layout to the game's code through two tables: one gives fields the names under
 * which content fills them, the other gives handlers the names under which the layout calls them.
 * Those calls and the callers in code meet in one object, so the fade, the option controls and the
 * advertisement request each have a single shared state here. Fades and typed lines run as
 * routines that outlive the call that started them. Numbers kept beside the fade and the
 * advertisement request identify the current one, because an older one may still finish late.
 */
#pragma once
// The screen controller of the game scene: every panel, text, button, slider and switch of the screen
// layout, the panel set of each situation, the texts, the screen fade, the button handlers, the options
// and the jump button, the intro's typed lines and the NPC speech bubble. Reached through Instance()
// behind IsValid() by the flow, the player, the map and the intro; the layout's buttons call it by name.
#include "engine/camera/VirtualCamera.h"
#include "engine/content/ContentChecked.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundations/OmbrixTweenPosition.h"
#include "foundations/SceneSingletonDontDestory.h"
#include "game/cinema/CinemaDirector.h"
#include "game/map/UnLockCharacterNPC.h"
#include "game/player/Joystick.h"
#include "game/ui/ScriptData.h"
#include "game/ui/SelectCharacter.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A forward declaration is enough, since this header only returns a pointer to the type from
// Player().
class ThirdPersonController;

// The class passes itself to its base as template argument, so the singleton access is typed to
// it. The second base brings the content check, which is how a reference left out of the layout
// gets reported by name.
class UIManager final : public SceneSingletonDontDestory<UIManager>, public eng::ContentChecked {
public:
    // A full change of alpha from 0 to 1 takes 1 / FadeSpeed seconds: 1 s at 1.0, 0.5 s at 2.0.
    // Zero would never finish, so keep it positive.
    float FadeSpeed = 1.0f; // alpha change per second of game time
    eng::Ref<eng::Image> FadeInOutImage;
    eng::Ref<eng::Camera> UICamera;
    eng::Ref<eng::GameObject> Panel_Cinema;
    eng::Ref<eng::GameObject> Panel_Title;
    eng::Ref<eng::GameObject> Panel_SelectCharacter;
    eng::Ref<eng::GameObject> Panel_GamePlay;
    eng::Ref<eng::GameObject> Panel_GameOver;
    eng::Ref<eng::GameObject> Panel_Setting;
    eng::Ref<eng::Text> Txt_CinemaScript;
    eng::Ref<eng::Button> Btn_CinemaSkip;
    eng::Ref<CinemaDirector> MyCinemaDirector;
    eng::Ref<eng::GameObject> AskContinueGamePage;
    eng::Ref<SelectCharacter> PlayableCharacters;
    eng::Ref<eng::Text> Txt_TotalEggCoin_SelectCharacterPage;
    eng::Ref<eng::Text> Txt_CharacterName;
    eng::Ref<eng::Image> Img_Tier;
    eng::Ref<eng::Text> Txt_BestHeight;
    eng::Ref<eng::Text> Txt_BestTime;
    eng::Ref<eng::Text> Txt_CurrHeight;
    eng::Ref<eng::Text> Txt_CurrTime;
    eng::Ref<eng::Button> Btn_Jump;
    eng::Ref<Joystick> MyJoystick;
    eng::Ref<eng::GameObject> Panel_NewRank;
    eng::Ref<eng::GameObject> Panel_AskUnlockCharacter;
    eng::Ref<eng::GameObject> Panel_NPCTalking;
    eng::Ref<eng::RectTransform> NPCTalking_SpeechBubble;
    eng::Ref<eng::Text> Txt_AskUnLock;
    eng::Ref<eng::Text> Txt_CurrCollectEggCount;
    eng::Ref<eng::Text> Txt_TotalEggCount_UnlockPage;
    eng::Ref<eng::Text> Txt_GetNewFriend;
    eng::Ref<eng::Text> Txt_NotEnoughEgg;
    eng::Ref<eng::Text> Txt_NPCTalking;
    eng::Ref<eng::Text> Txt_ThisGameHeight;
    eng::Ref<eng::Text> Txt_ThisGameTime;
    eng::Ref<eng::Text> Txt_ThisGameCollectEggCount;
    eng::Ref<eng::Image> Img_NewTier;
    eng::Ref<eng::GameObject> Panel_AskResurrectionAtCheckPoint;
    eng::Ref<eng::GameObject> Btn_DoubleEggAds;
    eng::Ref<OmbrixTweenPosition> TweenSwitchPos_SFX;
    eng::Ref<OmbrixTweenPosition> TweenSwitchPos_BGM;
    eng::Ref<OmbrixTweenPosition> TweenSwitchPos_Deco;
    eng::Ref<eng::Slider> CameraSensitivity;
    eng::Ref<eng::Slider> CameraDistance;
    eng::Ref<eng::Text> Txt_CameraSensitivity;
    eng::Ref<eng::Text> Txt_CameraDistance;
    eng::Ref<eng::Text> Txt_BGMOnOff;
    eng::Ref<eng::Text> Txt_SFXOnOff;
    eng::Ref<eng::Text> Txt_DecoOnOff;
    eng::Ref<eng::Button> Btn_GoTitle;
    // Listed as State in Fields(), unlike the layout references around it. It changes with each
    // spawn, so read it when needed and do not keep a copy across a respawn.
    eng::Ref<eng::VirtualCamera> PlayerCam; // set by the game manager at each spawn
    eng::Ref<eng::Text> Txt_TotalEggCoin_SettingPage;
    eng::Ref<eng::Text> Txt_CurrJumpHeight; // rich text
    eng::Ref<eng::Text> Txt_DebugMessage;   // rich text
    // This flag and the next are run state of the fade, listed as State in Fields() and false
    // until a fade has set them.
    bool IsCompleteFadeOut = false;
    bool IsCompleteFadeIn = false;
    // Read when they fall due, not when the fade starts; empty means none.
    std::function<void()> FadeOutComplete;
    // Both callbacks are plain shared fields, so assigning one while a fade runs changes what that
    // fade will call. They are the only public data members left out of Fields(), being code and
    // not content.
    std::function<void()> FadeInComplete;
    // The on and off positions differ only in x, 60 against -60, so a move from one to the other
    // covers 120 units sideways. Both are tunable, so content can replace these defaults as a
    // pair.
    eng::Vector2 OptionButtonPos_On{60.0f, 0.0f};
    eng::Vector2 OptionButtonPos_Off{-60.0f, 0.0f};
    eng::Ref<UnLockCharacterNPC> CurrTalkingNPC;

    // Pairs each content name with its member. The compiler checks the member pointer but not the
    // string, so renaming a string silently parts it from content that uses the old name. A new
    // layout reference needs an entry here as well as its declaration.
    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("FadeSpeed", &UIManager::FadeSpeed),
            eng::Tunable("FadeInOutImage", &UIManager::FadeInOutImage),
            eng::Tunable("UICamera", &UIManager::UICamera),
            eng::Tunable("Panel_Cinema", &UIManager::Panel_Cinema),
            eng::Tunable("Panel_Title", &UIManager::Panel_Title),
            eng::Tunable("Panel_SelectCharacter", &UIManager::Panel_SelectCharacter),
            eng::Tunable("Panel_GamePlay", &UIManager::Panel_GamePlay),
            eng::Tunable("Panel_GameOver", &UIManager::Panel_GameOver),
            eng::Tunable("Panel_Setting", &UIManager::Panel_Setting),
            eng::Tunable("Txt_CinemaScript", &UIManager::Txt_CinemaScript),
            eng::Tunable("Btn_CinemaSkip", &UIManager::Btn_CinemaSkip),
            eng::Tunable("MyCinemaDirector", &UIManager::MyCinemaDirector),
            eng::Tunable("AskContinueGamePage", &UIManager::AskContinueGamePage),
            eng::Tunable("PlayableCharacters", &UIManager::PlayableCharacters),
            eng::Tunable("Txt_TotalEggCoin_SelectCharacterPage",
                         &UIManager::Txt_TotalEggCoin_SelectCharacterPage),
            eng::Tunable("Txt_CharacterName", &UIManager::Txt_CharacterName),
            eng::Tunable("Img_Tier", &UIManager::Img_Tier),
            eng::Tunable("Txt_BestHeight", &UIManager::Txt_BestHeight),
            eng::Tunable("Txt_BestTime", &UIManager::Txt_BestTime),
            eng::Tunable("Txt_CurrHeight", &UIManager::Txt_CurrHeight),
            eng::Tunable("Txt_CurrTime", &UIManager::Txt_CurrTime),
            eng::Tunable("Btn_Jump", &UIManager::Btn_Jump),
            eng::Tunable("MyJoystick", &UIManager::MyJoystick),
            eng::Tunable("Panel_NewRank", &UIManager::Panel_NewRank),
            eng::Tunable("Panel_AskUnlockCharacter", &UIManager::Panel_AskUnlockCharacter),
            eng::Tunable("Panel_NPCTalking", &UIManager::Panel_NPCTalking),
            eng::Tunable("NPCTalking_SpeechBubble", &UIManager::NPCTalking_SpeechBubble),
            eng::Tunable("Txt_AskUnLock", &UIManager::Txt_AskUnLock),
            eng::Tunable("Txt_CurrCollectEggCount", &UIManager::Txt_CurrCollectEggCount),
            eng::Tunable("Txt_TotalEggCount_UnlockPage", &UIManager::Txt_TotalEggCount_UnlockPage),
            eng::Tunable("Txt_GetNewFriend", &UIManager::Txt_GetNewFriend),
            eng::Tunable("Txt_NotEnoughEgg", &UIManager::Txt_NotEnoughEgg),
            eng::Tunable("Txt_NPCTalking", &UIManager::Txt_NPCTalking),
            eng::Tunable("Txt_ThisGameHeight", &UIManager::Txt_ThisGameHeight),
            eng::Tunable("Txt_ThisGameTime", &UIManager::Txt_ThisGameTime),
            eng::Tunable("Txt_ThisGameCollectEggCount", &UIManager::Txt_ThisGameCollectEggCount),
            eng::Tunable("Img_NewTier", &UIManager::Img_NewTier),
            eng::Tunable("Panel_AskResurrectionAtCheckPoint", &UIManager::Panel_AskResurrectionAtCheckPoint),
            eng::Tunable("Btn_DoubleEggAds", &UIManager::Btn_DoubleEggAds),
            eng::Tunable("TweenSwitchPos_SFX", &UIManager::TweenSwitchPos_SFX),
            eng::Tunable("TweenSwitchPos_BGM", &UIManager::TweenSwitchPos_BGM),
            eng::Tunable("TweenSwitchPos_Deco", &UIManager::TweenSwitchPos_Deco),
            eng::Tunable("CameraSensitivity", &UIManager::CameraSensitivity),
            eng::Tunable("CameraDistance", &UIManager::CameraDistance),
            eng::Tunable("Txt_CameraSensitivity", &UIManager::Txt_CameraSensitivity),
            eng::Tunable("Txt_CameraDistance", &UIManager::Txt_CameraDistance),
            eng::Tunable("Txt_BGMOnOff", &UIManager::Txt_BGMOnOff),
            eng::Tunable("Txt_SFXOnOff", &UIManager::Txt_SFXOnOff),
            eng::Tunable("Txt_DecoOnOff", &UIManager::Txt_DecoOnOff),
            eng::Tunable("Btn_GoTitle", &UIManager::Btn_GoTitle),
            eng::State("PlayerCam", &UIManager::PlayerCam),
            eng::Tunable("Txt_TotalEggCoin_SettingPage", &UIManager::Txt_TotalEggCoin_SettingPage),
            eng::Tunable("Txt_CurrJumpHeight", &UIManager::Txt_CurrJumpHeight),
            eng::Tunable("Txt_DebugMessage", &UIManager::Txt_DebugMessage),
            eng::State("IsCompleteFadeOut", &UIManager::IsCompleteFadeOut),
            eng::State("IsCompleteFadeIn", &UIManager::IsCompleteFadeIn),
            eng::Tunable("OptionButtonPos_On", &UIManager::OptionButtonPos_On),
            eng::Tunable("OptionButtonPos_Off", &UIManager::OptionButtonPos_Off),
            eng::State("CurrTalkingNPC", &UIManager::CurrTalkingNPC),
        };
    }

    // What the screen layout's buttons, sliders and switches call by name.
    static constexpr auto Methods() {
        // The strings are matched at run time, so a renamed handler must keep its string or the
        // layout must change with it. Functions absent from the list, such as InitOption, can be
        // called from code only. An overloaded function such as ShowCinemaScript could not be
        // added by plain address, because the compiler could not tell which overload is meant.
        return eng::MethodList{
            eng::Method("ActiveSettingPanel", &UIManager::ActiveSettingPanel),
            eng::Method("OnClick_Option_Toggle", &UIManager::OnClick_Option_Toggle),
            eng::Method("OnClick_SelectCharacter", &UIManager::OnClick_SelectCharacter),
            eng::Method("OnClick_ContinueGame", &UIManager::OnClick_ContinueGame),
            eng::Method("OnClick_NextCharacter", &UIManager::OnClick_NextCharacter),
            eng::Method("OnClick_BeforeCharacter", &UIManager::OnClick_BeforeCharacter),
            eng::Method("OnClick_StartGame", &UIManager::OnClick_StartGame),
            eng::Method("OnClick_GoTitle", &UIManager::OnClick_GoTitle),
            eng::Method("OnClick_CinemaSkip", &UIManager::OnClick_CinemaSkip),
            eng::Method("OnClick_ResurrectAtCheckPoint", &UIManager::OnClick_ResurrectAtCheckPoint),
            eng::Method("OnClick_RewardAds_MoreEgg", &UIManager::OnClick_RewardAds_MoreEgg),
            eng::Method("OnClick_UnlockCharacter", &UIManager::OnClick_UnlockCharacter),
            eng::Method("OnClickLeaderboard", &UIManager::OnClickLeaderboard),
            eng::Method("OnClickMute_BGM", &UIManager::OnClickMute_BGM),
            eng::Method("OnClickMute_SFX", &UIManager::OnClickMute_SFX),
            eng::Method("OnClickUp_DecorationOnOff", &UIManager::OnClickUp_DecorationOnOff),
            eng::Method("MoveSlider_CameraSensitivity", &UIManager::MoveSlider_CameraSensitivity),
            eng::Method("MoveSlider_CameraDistance", &UIManager::MoveSlider_CameraDistance),
            eng::Method("OnClickDown_Jump", &UIManager::OnClickDown_Jump),
            eng::Method("OnClickUp_Jump", &UIManager::OnClickUp_Jump),
            eng::Method("TestFunc_ResetData", &UIManager::TestFunc_ResetData),
            eng::Method("TestFunc_SaveCurrentPoint", &UIManager::TestFunc_SaveCurrentPoint),
            eng::Method("TestFunc_LoadCurrentPoint", &UIManager::TestFunc_LoadCurrentPoint),
            eng::Method("TestFunc_AddEgg", &UIManager::TestFunc_AddEgg),
            eng::Method("TestFunc_UnlockAllCharacter", &UIManager::TestFunc_UnlockAllCharacter),
            eng::Method("DebugMessage", &UIManager::DebugMessage),
        };
    }

    // The screen fade: cover, the fade-out callback while covered, hold, uncover, the fade-in callback.
    // A new call replaces the running fade. The fade-out callback never runs inside the call.
    void FadeInOut(float stayTimeAtScreenOut, std::function<void()> fadeOutComplete,
                   std::function<void()> fadeInComplete, float fadeInOutSpeed, bool isStartFadeOutFuncEarly);

    // Texts and panels.
    void InitScore();
    // The Update functions that take a value show what the caller hands them, so the caller
    // decides when a text is refreshed.
    void UpdateCurrHeightTxt(float value);
    void UpdateCurrTimeTxt(float value);
    void UpdateCurrCollectEggCount(int value);
    void UpdateThisGameCollectEggCount(int value);
    void UpdateTotalEggCoin(int value);
    void UpdateTier();
    // Takes no value, unlike the current-height text, so it depends on what is stored at the time
    // of the call. Record a new best before calling it; the same order holds for the best time.
    void SetBestHeightTxt();
    void SetBestTimeTxt();
    void UpdateCurrCharacterName();
    // Static, so a time can be turned into text without an instance and without touching any
    // label.
    static std::string ConvertTimeToString(float value);
    void ShowGameOverHeightTxt();
    void ShowGameOverTimeTxt();
    void ActiveTitleUI();
    void ActiveInGameUI();
    void SetActiveControllerUI(bool value);
    void ActiveGameOverUI();
    void SetActiveNewRankPanel(bool value);
    void UpdateGameOverUI_NewTier();
    void ActiveAskResurrectionAtCheckPointUI();
    // Also listed in Methods(), so the bool can come from a layout button as well as from code.
    void ActiveSettingPanel(bool value);
    void OnClick_Option_Toggle();
    // The NPC arrives as a raw pointer, which by itself conveys no ownership, whereas the class
    // refers to its current one through the Ref CurrTalkingNPC.
    void SetActiveAskUnLockCharacter(bool value, UnLockCharacterNPC* talkingNPC);
    void InitCinemaUI();

    // Screen-button handlers.
    void OnClick_SelectCharacter();
    // The bool carries the answer to a question, so one handler can serve both the accepting and
    // the refusing button. The other handlers with a bool follow the same pattern.
    void OnClick_ContinueGame(bool value);
    void OnClick_NextCharacter();
    void OnClick_BeforeCharacter();
    void OnClick_StartGame();
    void OnClick_GoTitle();
    void OnClick_CinemaSkip();
    void OnClick_ResurrectAtCheckPoint(bool value);
    // The advertisement's answer comes later than the press, which is why a request is numbered
    // and marked as pending in the private fields below.
    void OnClick_RewardAds_MoreEgg(bool value);
    void OnClick_UnlockCharacter(bool value);
    void OnClickLeaderboard();

    // Options and the jump button.
    void InitOption();
    void InitSlider_CameraSensitivity();
    void InitSlider_CameraDistance();
    // Takes no argument, so the layout does not say which state is wanted; the new state has to
    // follow from the current one. The same goes for the other two switches.
    void OnClickMute_BGM();
    void OnClickMute_SFX();
    void OnClickUp_DecorationOnOff();
    // The slider handlers receive no value, so the position must be read from the slider itself,
    // CameraSensitivity here and CameraDistance in the next one.
    void MoveSlider_CameraSensitivity();
    void MoveSlider_CameraDistance();
    // Press and release are separate events, so the jump button can be held. The layout needs both
    // bound, or a press would have no matching release.
    void OnClickDown_Jump();
    void OnClickUp_Jump();

    // The intro's lines, the NPC speech bubble, development.
    void ShowCinemaScript(const std::vector<ScriptData>& scriptList);
    // This overload takes bare strings and one delay in front of them, where the other takes
    // ScriptData entries. Both accept the list by reference, and their routines take it by value.
    void ShowCinemaScript(float startDelay, const std::vector<std::string>& scriptList);
    void NPCTalk(bool isActivate, eng::Vector3 TalkingUIPosition, const std::string& Talking);
    void UpdateTestValue_CurrJumpHeight(float value);
    void TestFunc_ResetData();
    void TestFunc_SaveCurrentPoint();
    void TestFunc_LoadCurrentPoint();
    void TestFunc_AddEgg();
    void TestFunc_UnlockAllCharacter();
    void DebugMessage(const std::string& message);

    // The layout references this copy reads but was left without, by member name in declared order
    // (the two development labels are not required); the content check reports each of them.
    std::vector<std::string_view> MissingLayoutMembers() const;
    // Writes into a vector owned by the caller, so the findings can be read together after the
    // check. It is const: checking does not repair or fill a reference.
    void CheckContent(std::vector<std::string>& problems) const override;

    // Whether an answer of the rewarded advertisement is awaited; the game-over answers wait meanwhile.
    bool IsAdRequestPending() const { return adRequestPending_; }

protected:
    // Protected because it is a hook for the engine to call, not a step for other game code to
    // repeat.
    void Start() override;

private:
    // The last parameter is the number of the call that started this routine. Compared with
    // fadeCount_, it tells the routine whether it is still current after a callback or a wait. If
    // fade 4 runs a callback that starts fade 5, the numbers 4 and 5 differ and the older fade
    // must leave the screen alone. Speed and callbacks are not parameters, so they are not fixed
    // per routine.
    eng::Routine FadeInOut_Cor(float stayTimeAtScreenOut, bool isStartFadeOutFuncEarly, std::uint64_t fade);
    // The handlers' fade: a 1 s hold at speed 1, the covered-screen callback before the hold.
    void Fade(std::function<void()> fadeOutComplete, std::function<void()> fadeInComplete);
    // The fade counts game time, so a scale of 0 left in force would hold a fade where it is.
    // Restore the scale before relying on a fade to finish.
    void SetTimeScale(float scale);
    // The target image is a parameter, so the same picture choice can serve both Img_Tier and
    // Img_NewTier.
    void ShowTierPicture(const eng::Ref<eng::Image>& image);
    void ShowSelectionScreen();
    // For use when the screen moves on while an answer is still awaited. An answer to the
    // abandoned request may yet arrive, and must not be taken for the answer to a newer one.
    void InvalidateAdRequest();
    // Knob and label go in together with one flag, so a switch cannot show one state by position
    // and another by text. SFX, BGM and decoration each have such a pair. SlideKnob takes the same
    // arguments.
    void PlaceKnob(const eng::Ref<OmbrixTweenPosition>& knob, const eng::Ref<eng::Text>& label, bool on);
    void SlideKnob(const eng::Ref<OmbrixTweenPosition>& knob, const eng::Ref<eng::Text>& label, bool on);
    // One function for both edges of the touch: true while pressed, false once released.
    void SetJumpTouch(bool pressed);
    // The game manager's player controller, or null.
    static ThirdPersonController* Player();
    // The list is taken by value on purpose. A coroutine keeps its parameters in its own frame,
    // and a reference would dangle once the caller's vector is gone while lines are still being
    // typed. Keep this when changing the signature, here and in the overload below.
    eng::Routine ShowCinemaScriptCor(std::vector<ScriptData> scriptList);
    eng::Routine ShowCinemaScriptCor(float startDelay, std::vector<std::string> scriptList);
    void TypeCinemaLine(const std::string& line, float duration);

    // Kept so that a new fade can find the routine it replaces. Two fades running at once would
    // both write the alpha of the same image.
    eng::RoutineId runningFade_;
    std::uint64_t fadeCount_ = 0; // which call started the running fade
    // The rewarded-ad request of the game-over screen: which one is awaited, and whether one is.
    std::uint64_t adRequestCount_ = 0;
    // Needed beside the count, because a number alone cannot say whether its request has been
    // answered. IsAdRequestPending() exposes this flag and not the number.
    bool adRequestPending_ = false;
};
