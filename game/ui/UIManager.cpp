/*
 * Drives the game's screens: it switches panels, fills labels from the save data and the run, and
 * turns button and slider events into calls on the game, map, sound and save managers. Larger
 * screen changes go through one fade, whose first callback changes the state under the cover and
 * whose second one hands control to the player. These callbacks run frames after the click, so
 * they look managers up anew and hold the screen through a Ref. One count tells a replaced fade
 * from the current one, and another does the same for rewarded-ad requests.
 */
#include "game/ui/UIManager.h"

#include "engine/camera/ThirdPersonFollow.h"
#include "engine/core/ValueTraits.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSpace.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameConfig.h"
#include "game/flow/GameManager.h"
#include "game/map/GameMapManager.h"
#include "game/map/ResourceManager.h"
#include "game/save/GameDataManager.h"
#include "services/GameAdsHelper.h"
#include "services/OmbrixKit/AdsManager.h"
#include "services/OmbrixKit/SocialManager.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <iterator>

namespace {

// Accepts a reference to an object or to a component; a component is switched through the object
// that carries it, so a whole button or label goes. An empty reference is skipped, which lets the
// handlers run on a layout that lacks some members.
template <class T>
void SetActive(const eng::Ref<T>& ref, bool value) {
    if (T* target = ref.Get()) {
        if constexpr (std::is_same_v<T, eng::GameObject>)
            target->SetActive(value);
        else
            target->GetGameObject().SetActive(value);
    }
}

void SetText(const eng::Ref<eng::Text>& label, std::string_view text) {
    if (eng::Text* t = label.Get())
        t->Value(text);
}

bool IsActiveSelf(const eng::Ref<eng::GameObject>& object) {
    const eng::GameObject* o = object.Get();
    return o && o->ActiveSelf();
}

void PlaySound(eSoundType_SFX sound) {
    if (SoundManager::IsValid())
        SoundManager::Instance()->PlaySFX(sound);
}

void Click() {
    PlaySound(eSoundType_SFX::SFX_UI_Click);
}

void Confirm() {
    PlaySound(eSoundType_SFX::SFX_UI_Confirm);
}

// The slider labels show the value in hundredths, cut toward zero.
std::string Percent(float value) {
    // For example, 0.756 becomes 75.6 and the label shows 75.
    return fmt::format("{}", static_cast<int>(value * 100.0f));
}

// The entry at an index read from the save data or another list, brought into this (non-empty) list.
template <class T>
const T& Nearest(const std::vector<T>& list, int index) {
    // With three entries, index 7 gives entry 2 and index -1 gives entry 0. An empty list would
    // put the upper bound at -1, below the lower one, which std::clamp does not allow, so callers
    // test for empty first.
    return list[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

// The fade-in callback of the handlers that start or continue a run.
void RunAlive() {
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    if (ThirdPersonController* player = gm->PlayerController.Get())
        player->SetPlayerState(ePlayerState::Alive);
    // Lowers the flag that OnClick_StartGame raises while the screen is covered.
    gm->IsGameSettingTime = false;
}

// The record's text form: a backslash followed by n is a line break.
std::string WithLineBreaks(std::string_view text) {
    std::string out;
    // The result is never longer than the input, so one reservation is enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound is tested before the next character is read, so a lone backslash at the very
        // end is copied as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

} // namespace

void UIManager::Start() {
    InitScore();
    InitOption();
    InitCinemaUI();
    UpdateCurrCollectEggCount(0);
    if (GameDataManager::IsValid())
        UpdateTotalEggCoin(GameDataManager::Instance()->CachedEggCoin);
    // The map editor scene starts uncovered. Elsewhere, also without a game manager, a fade
    // without callbacks holds the cover for a second and then clears it in about another.
    if (GameManager::IsValid() && GameManager::Instance()->IsMapEditorScene)
        SetActive(FadeInOutImage, false);
    else
        FadeInOut(1.0f, {}, {}, 1.0f, true);
}

// Walks the same field list that the content uses, so a reference added to Fields() is checked
// without a change here. The result holds the field names in their listed order.
std::vector<std::string_view> UIManager::MissingLayoutMembers() const {
    std::vector<std::string_view> missing;
    Fields().ForEach([&](const auto& field) {
        using Member = typename std::remove_cvref_t<decltype(field)>::Member;
        // Only reference members have IsSet to ask; for other member types this branch is
        // discarded at compile time.
        if constexpr (eng::detail::IsRef<Member>::value) {
            // These two labels may stay empty in a layout, because the methods that write them
            // skip an empty reference.
            const bool developmentLabel =
                field.name == "Txt_CurrJumpHeight" || field.name == "Txt_DebugMessage";
            if (field.kind == eng::FieldKind::Tunable && !developmentLabel && !(this->*field.member).IsSet())
                missing.push_back(field.name);
        }
    });
    return missing;
}

void UIManager::CheckContent(std::vector<std::string>& problems) const {
    for (std::string_view member : MissingLayoutMembers())
        problems.push_back(fmt::format("the screen layout does not set \"{}\"", member));
}

// The scale belongs to the world's clock and not to one panel, so a handler that sets 0 when it
// opens a panel relies on the closing path to put 1 back.
void UIManager::SetTimeScale(float scale) {
    GetWorld().GetClock().TimeScale(scale);
}

// Replaces the fade in progress, if there is one; callbacks of the old fade that have not run yet
// are dropped. The cover's alpha is not reset, so the new fade goes on from the present one. The
// speed is alpha per second: 2 takes a clear screen to full cover in about half a second.
void UIManager::FadeInOut(float stayTimeAtScreenOut, std::function<void()> fadeOutComplete,
                          std::function<void()> fadeInComplete, float fadeInOutSpeed,
                          bool isStartFadeOutFuncEarly) {
    FadeOutComplete = std::move(fadeOutComplete);
    FadeInComplete = std::move(fadeInComplete);
    FadeSpeed = fadeInOutSpeed;
    // Called from inside the running fade's own callback, the stop only marks it: that routine sees the
    // newer count when the callback returns and ends without another step.
    if (runningFade_)
        StopRoutine(runningFade_);
    runningFade_ = {};
    // Raised before the routine is created, so each routine carries its own number and can compare
    // it with the member after a callback.
    const std::uint64_t fade = ++fadeCount_;
    runningFade_ =
        StartRoutine("FadeInOut_Cor", FadeInOut_Cor(stayTimeAtScreenOut, isStartFadeOutFuncEarly, fade));
}

// Runs in three phases: raise the alpha to 1, hold for the stay time, lower it to 0. The early
// flag decides whether the covered-screen callback runs before or after the hold.
// IsCompleteFadeOut and IsCompleteFadeIn are set just before the matching callback, which
// therefore already sees them true.
eng::Routine UIManager::FadeInOut_Cor(float stayTimeAtScreenOut, bool isStartFadeOutFuncEarly,
                                      std::uint64_t fade) {
    SetActive(FadeInOutImage, true);
    IsCompleteFadeOut = false;
    IsCompleteFadeIn = false;

    bool waited = false;
    for (;;) {
        // Fetched anew in each pass, since the image may be gone after a frame's wait. The loop
        // then ends as if the cover were complete, so the callbacks still run without a picture.
        eng::Image* image = FadeInOutImage.Get();
        if (!image || image->Color().a >= 1.0f)
            break;
        eng::Color c = image->Color();
        // At speed 1, a frame of 0.02 seconds adds 0.02, so a clear screen takes about 50 such
        // frames to cover.
        c.a += GetWorld().GetClock().DeltaTime() * FadeSpeed;
        image->Color(c);
        waited = true;
        co_await eng::nextFrame;
    }
    // A caller may still have work to do after its call (the start handler saves the chosen character),
    // so the covered-screen callback never runs inside that call, even when the screen is covered already.
    if (!waited)
        co_await eng::nextFrame;

    IsCompleteFadeOut = true;
    if (isStartFadeOutFuncEarly && FadeOutComplete) {
        // A copy: the callback may start a new fade, which replaces the member while it runs.
        const std::function<void()> callback = FadeOutComplete;
        callback();
        // A changed count means the callback called FadeInOut. The callbacks, the speed and
        // runningFade_ then belong to the newer fade, so this one leaves without touching them.
        if (fade != fadeCount_)
            co_return;
    }
    // The hold comes after an early callback, which gives what the callback set up this time to
    // settle before the picture returns.
    co_await eng::WaitForSeconds(stayTimeAtScreenOut);
    if (!isStartFadeOutFuncEarly && FadeOutComplete) {
        const std::function<void()> callback = FadeOutComplete;
        callback();
        if (fade != fadeCount_)
            co_return;
    }

    for (;;) {
        eng::Image* image = FadeInOutImage.Get();
        if (!image || image->Color().a <= 0.0f)
            break;
        eng::Color c = image->Color();
        c.a -= GetWorld().GetClock().DeltaTime() * FadeSpeed;
        image->Color(c);
        co_await eng::nextFrame;
    }

    IsCompleteFadeIn = true;
    if (FadeInComplete) {
        // Copied for the same reason as above: a callback that starts another fade overwrites the
        // member it was called from.
        const std::function<void()> callback = FadeInComplete;
        callback();
        if (fade != fadeCount_)
            co_return; // the callback started the next fade, which keeps the cover
    }
    SetActive(FadeInOutImage, false);
    // Only the latest fade gets this far, so the handle cleared here is its own and not that of a
    // successor.
    runningFade_ = {};
}

// The usual form for the handlers: about a second each way from a clear screen, a second's hold,
// and the covered-screen callback at the start of that hold.
void UIManager::Fade(std::function<void()> fadeOutComplete, std::function<void()> fadeInComplete) {
    FadeInOut(1.0f, std::move(fadeOutComplete), std::move(fadeInComplete), 1.0f, true);
}

// Sets the run's figures to zero and reads tier and records from the save data's cached values.
// TestFunc_ResetData calls it again for that reason, after it has changed them.
void UIManager::InitScore() {
    UpdateCurrHeightTxt(0.0f);
    UpdateCurrTimeTxt(0.0f);
    UpdateTier();
    SetBestHeightTxt();
    SetBestTimeTxt();
}

void UIManager::UpdateCurrHeightTxt(float value) {
    // The value is not rounded here, so the label shows the digits it is given: 12.5 reads "12.5
    // m".
    SetText(Txt_CurrHeight, fmt::format("{} m", value));
}

void UIManager::SetBestHeightTxt() {
    if (GameDataManager::IsValid())
        SetText(Txt_BestHeight, fmt::format("{} m", GameDataManager::Instance()->CachedBestHeight));
}

void UIManager::UpdateCurrTimeTxt(float value) {
    SetText(Txt_CurrTime, ConvertTimeToString(value));
}

void UIManager::SetBestTimeTxt() {
    if (GameDataManager::IsValid())
        SetText(Txt_BestTime, ConvertTimeToString(GameDataManager::Instance()->CachedBestTime));
}

void UIManager::UpdateCurrCollectEggCount(int value) {
    SetText(Txt_CurrCollectEggCount, fmt::format("+ {}", value));
}

void UIManager::UpdateThisGameCollectEggCount(int value) {
    SetText(Txt_ThisGameCollectEggCount, fmt::format("+ {}", value));
}

// The total stands on three pages, which are written together so that they cannot differ. The
// value comes from the caller, which must pass the new total after a change.
void UIManager::UpdateTotalEggCoin(int value) {
    const std::string text = fmt::format("{}", value);
    SetText(Txt_TotalEggCoin_SettingPage, text);
    SetText(Txt_TotalEggCoin_SelectCharacterPage, text);
    SetText(Txt_TotalEggCount_UnlockPage, text);
}

// Splits seconds into minutes, seconds and hundredths, each cut and not rounded. 125.25 gives 2
// minutes, a rest of 5.25, then 5 seconds and 25 hundredths: "02 : 05 : 25". There is no hour
// part, so 3600 reads "60 : 00 : 00".
std::string UIManager::ConvertTimeToString(float value) {
    const int minutes = static_cast<int>(value / 60.0f);
    const float r = std::fmod(value, 60.0f);
    const int seconds = static_cast<int>(r);
    const int hundredths = static_cast<int>(std::fmod(r, 1.0f) * 100.0f);
    return fmt::format("{:02} : {:02} : {:02}", minutes, seconds, hundredths);
}

// Copies the text of the in-game label instead of formatting the height again, so the game-over
// page repeats exactly the last figure the player saw.
void UIManager::ShowGameOverHeightTxt() {
    if (const eng::Text* height = Txt_CurrHeight.Get())
        SetText(Txt_ThisGameHeight, height->Value());
}

void UIManager::ShowGameOverTimeTxt() {
    if (GameManager::IsValid())
        SetText(Txt_ThisGameTime, ConvertTimeToString(GameManager::Instance()->CurrBestTime));
}

void UIManager::UpdateCurrCharacterName() {
    const ResourceManager* resources = ResourceManager::Instance();
    const SelectCharacter* carousel = PlayableCharacters.Get();
    if (!resources || !carousel || resources->PlayableCharacter.empty()) {
        SetText(Txt_CharacterName, "None");
        return;
    }
    // The index counts positions in the carousel's list but is used here on the resource list, so
    // it is brought into range in case that one is shorter.
    SetText(Txt_CharacterName, Nearest(resources->PlayableCharacter, carousel->CurrIdx).CharacterName);
}

void UIManager::UpdateTier() {
    ShowTierPicture(Img_Tier);
}

void UIManager::UpdateGameOverUI_NewTier() {
    ShowTierPicture(Img_NewTier);
}

// The saved level is used as a position in the table; the TierLevel written in the record is not
// consulted. With five tiers, a saved level of 8 shows the picture at position 4. When the image,
// save data or table is missing, the picture stays as it was.
void UIManager::ShowTierPicture(const eng::Ref<eng::Image>& image) {
    eng::Image* target = image.Get();
    const GameDataManager* data = GameDataManager::Instance();
    if (!target || !data)
        return;
    const TierDataTable* table = data->TierData.Get();
    if (!table || table->TierDataList.empty())
        return;
    // A saved level outside the table (an older table, a damaged save) shows the nearest tier.
    target->Sprite(Nearest(table->TierDataList, data->CachedTierLevel).TierImg);
}

void UIManager::ActiveTitleUI() {
    // An ad answer still on its way belongs to the run being left; it must not pay out eggs or
    // change the state from here on.
    InvalidateAdRequest();
    SetActive(Panel_GamePlay, false);
    SetActive(Panel_Setting, false);
    SetActive(Panel_Cinema, false);
    SetActive(Panel_Title, true);
    if (GameManager* gm = GameManager::Instance()) {
        SetActive(gm->TitleCam, true);
        SetActive(gm->TitleCharacter, true);
    }
}

void UIManager::ActiveInGameUI() {
    // A new run also ends the wait for an ad answer, which would otherwise act on this run's eggs.
    InvalidateAdRequest();
    // A run can begin from the title, the intro, the game-over page or the character selection, so
    // the panels of all of them are closed.
    SetActive(Panel_Title, false);
    SetActive(Panel_Cinema, false);
    SetActive(Panel_GameOver, false);
    SetActive(Panel_NewRank, false);
    SetActive(Panel_SelectCharacter, false);
    SetActive(PlayableCharacters, false);
    SetActive(Panel_GamePlay, true);
    SetActiveControllerUI(true);
}

void UIManager::SetActiveControllerUI(bool value) {
    SetActive(Btn_Jump, value);
    SetActive(MyJoystick, value);
}

void UIManager::ActiveGameOverUI() {
    // The height is taken from the in-game label, so the run's last text must still stand there
    // when this is called.
    ShowGameOverHeightTxt();
    ShowGameOverTimeTxt();
    SetActive(Panel_AskResurrectionAtCheckPoint, false);
    SetActive(Panel_GamePlay, false);
    SetActive(Panel_NewRank, false);
    SetActive(Panel_GameOver, true);
    // With no eggs collected there is nothing to double, so the button is hidden.
    if (GameManager::IsValid())
        SetActive(Btn_DoubleEggAds, GameManager::Instance()->CurrCollectEggCount != 0);
}

// Closing hides only this panel; the gameplay panel, switched off on opening, stays off until
// another call shows it.
void UIManager::SetActiveNewRankPanel(bool value) {
    if (value) {
        SetActive(Panel_GamePlay, false);
        SetActive(Panel_NewRank, true);
    } else {
        SetActive(Panel_NewRank, false);
    }
}

void UIManager::ActiveAskResurrectionAtCheckPointUI() {
    SetActive(Panel_AskResurrectionAtCheckPoint, true);
}

void UIManager::ActiveSettingPanel(bool value) {
    const GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    if (value) {
        // The title screen keeps running behind the settings; in the other states the world is
        // stopped.
        if (gm->State != eGameState::Title)
            SetTimeScale(0.0f);
        SetActive(Panel_Title, false);
        SetActive(Panel_GamePlay, false);
        SetActive(Panel_Setting, true);
        // Written at each opening, so a choice made for an earlier state of the run cannot linger.
        SetActive(Btn_GoTitle, gm->State == eGameState::Playing && !gm->IsGameStart);
        return;
    }
    SetTimeScale(1.0f);
    SetActive(Panel_Setting, false);
    // Only these two states get a panel back; in the others the screen is left to whoever changes
    // the state.
    if (gm->State == eGameState::Playing)
        SetActive(Panel_GamePlay, true);
    else if (gm->State == eGameState::Title)
        SetActive(Panel_Title, true);
}

void UIManager::OnClick_Option_Toggle() {
    const GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    // The panel's own active flag serves as the toggle's memory, so the button stays in step when
    // ActiveSettingPanel opens or closes the panel directly.
    if (IsActiveSelf(Panel_Setting)) {
        SetTimeScale(1.0f);
        SetActive(Panel_Setting, false);
        // Any state but Title gets the gameplay panel back here, whereas ActiveSettingPanel(false)
        // shows it in Playing only.
        if (gm->State == eGameState::Title)
            SetActive(Panel_Title, true);
        else
            SetActive(Panel_GamePlay, true);
    } else {
        ActiveSettingPanel(true);
    }
    Click();
}

void UIManager::SetActiveAskUnLockCharacter(bool value, UnLockCharacterNPC* talkingNPC) {
    // Opening needs an NPC; a true value without one falls through to the closing branch, which
    // also sets the world running again.
    if (value && talkingNPC) {
        // Kept until the player answers, because OnClick_UnlockCharacter has no other way to know
        // whose price is meant.
        CurrTalkingNPC = eng::Ref<UnLockCharacterNPC>(*talkingNPC);
        SetTimeScale(0.0f);
        SetActive(Panel_AskUnlockCharacter, true);
        SetText(Txt_AskUnLock, fmt::format("Would you like to give\n{} eggs to {}?", talkingNPC->UnlockPrice,
                                           talkingNPC->NPCName));
        return;
    }
    // CurrTalkingNPC is left set on purpose of order: OnClick_UnlockCharacter closes the panel
    // first and reads the NPC afterwards.
    SetTimeScale(1.0f);
    SetActive(Panel_AskUnlockCharacter, false);
}

void UIManager::InitCinemaUI() {
    if (GameDataManager::IsValid() && GameDataManager::Instance()->IsFirstGameStart())
        SetActive(Btn_CinemaSkip, false);
}

void UIManager::ShowSelectionScreen() {
    SetActive(Panel_Title, false);
    SetActive(Panel_SelectCharacter, true);
    if (GameManager* gm = GameManager::Instance()) {
        SetActive(gm->TitleCam, false);
        SetActive(gm->TitleCharacter, false);
    }
    // Comes last, once the title's camera and figure are off. The carousel sets itself up again
    // when it is enabled, so characters unlocked since the last visit appear.
    SetActive(PlayableCharacters, true);
}

void UIManager::OnClick_SelectCharacter() {
    const GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    // A saved run brings up the question whether to continue, and the fade waits for the answer in
    // OnClick_ContinueGame. The map editor scene goes to the selection without asking.
    if (GameDataManager::IsValid() && GameDataManager::Instance()->IsLoadData() && !gm->IsMapEditorScene) {
        SetActive(AskContinueGamePage, true);
    } else {
        // The handle gives null if this screen is destroyed during the fade, where a captured this
        // would dangle.
        const eng::Ref<UIManager> self(*this);
        Fade(
            [self] {
                if (UIManager* ui = self.Get())
                    ui->ShowSelectionScreen();
            },
            {});
    }
    Confirm();
}

void UIManager::OnClick_ContinueGame(bool value) {
    // All three managers are required before anything changes, so the question stays open instead
    // of being half answered.
    if (!GameDataManager::IsValid() || !GameManager::IsValid() || !GameMapManager::IsValid())
        return;
    // Stores the answer in the flag that OnClick_SelectCharacter tests before it asks.
    GameDataManager::Instance()->IsLoadData(value);
    SetActive(AskContinueGamePage, false);
    if (value) {
        // Yes loads the run under the cover, and RunAlive frees the player once the picture is
        // back. No sets the map's eggs anew and moves on to the selection, where the run begins
        // only with OnClick_StartGame.
        Fade(
            [] {
                if (GameManager* gm = GameManager::Instance()) {
                    gm->SetGameState(eGameState::Playing);
                    gm->LoadGame();
                }
                if (GameMapManager* map = GameMapManager::Instance())
                    map->UpdateEggCoinActivate();
            },
            RunAlive);
    } else {
        const eng::Ref<UIManager> self(*this);
        Fade(
            [self] {
                if (GameMapManager* map = GameMapManager::Instance())
                    map->SettingEggCoin();
                if (UIManager* ui = self.Get())
                    ui->ShowSelectionScreen();
            },
            {});
    }
    Click();
}

void UIManager::OnClick_NextCharacter() {
    if (SelectCharacter* carousel = PlayableCharacters.Get())
        carousel->NextCharacter();
    // Must follow the step, because the label is looked up by the carousel's new index.
    UpdateCurrCharacterName();
    Click();
}

void UIManager::OnClick_BeforeCharacter() {
    if (SelectCharacter* carousel = PlayableCharacters.Get())
        carousel->BeforeCharacter();
    UpdateCurrCharacterName();
    Click();
}

void UIManager::OnClick_StartGame() {
    if (!GameManager::IsValid())
        return;
    if (GameDataManager::IsValid())
        GameDataManager::Instance()->InitSaveData();
    Fade(
        [] {
            if (GameManager* gm = GameManager::Instance()) {
                // Raised before the state change, so whatever SetGameState sets off already sees
                // it; RunAlive lowers it when the cover is gone.
                gm->IsGameSettingTime = true;
                gm->SetGameState(eGameState::Playing);
            }
            if (GameMapManager* map = GameMapManager::Instance())
                map->SettingEggCoin();
        },
        RunAlive);
    // Saved after the fade started: its covered-screen callback, which spawns this character, comes later.
    if (GameDataManager* data = GameDataManager::Instance())
        if (const SelectCharacter* carousel = PlayableCharacters.Get())
            data->SelectCharacterIdx(carousel->CurrIdx);
    Confirm();
}

void UIManager::OnClick_GoTitle() {
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    // The player leaves the Alive state at once and not under the cover, since the world is still
    // visible while the fade begins.
    if (ThirdPersonController* player = gm->PlayerController.Get())
        player->SetPlayerState(ePlayerState::Waiting);
    // Also sets the time scale back to 1, which must come before the fade: the fade advances by
    // the same world clock that the settings panel had stopped.
    ActiveSettingPanel(false);
    SetActive(Panel_GameOver, false);
    const eng::Ref<UIManager> self(*this);
    Fade(
        [self] {
            if (GameManager* manager = GameManager::Instance())
                manager->SetGameState(eGameState::Title);
            if (UIManager* ui = self.Get())
                ui->SetTimeScale(1.0f);
        },
        {});
    Click();
}

void UIManager::OnClick_CinemaSkip() {
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    if (ThirdPersonController* player = gm->PlayerController.Get())
        player->SetPlayerState(ePlayerState::Waiting);
    const eng::Ref<UIManager> self(*this);
    Fade(
        [self] {
            // The state changes first and the intro's set is removed after it, both while the
            // cover hides the change.
            if (GameManager* manager = GameManager::Instance())
                manager->SetGameState(eGameState::Title);
            UIManager* ui = self.Get();
            if (!ui)
                return;
            ui->SetTimeScale(1.0f);
            if (CinemaDirector* director = ui->MyCinemaDirector.Get())
                director->RemoveCinemaSpace();
        },
        {});
    Click();
    // Hidden at once, since a second click during the fade would start the fade over.
    SetActive(Btn_CinemaSkip, false);
}

void UIManager::OnClick_ResurrectAtCheckPoint(bool value) {
    GameManager* gm = GameManager::Instance();
    // While an ad answer is outstanding, this click is ignored, so two answers cannot both decide
    // how the run goes on.
    if (!gm || adRequestPending_)
        return;
    if (value)
        gm->Resurrection(true);
    else
        gm->FinishCurrentGame();
    SetActive(Panel_AskResurrectionAtCheckPoint, false);
    if (GameDataManager::IsValid())
        GameDataManager::Instance()->LifeCount(0);
    Click();
}

// Pays the run's eggs into the total and leaves the game-over screen. A yes goes through a
// rewarded ad, whose outcome decides whether the eggs are doubled; a no, or a missing ad helper,
// pays the plain count immediately.
void UIManager::OnClick_RewardAds_MoreEgg(bool value) {
    // The answers of one game-over screen: one at a time, and none once the next run is on its way.
    if (adRequestPending_ || !GameManager::IsValid() ||
        GameManager::Instance()->State != eGameState::GameOver)
        return;
    if (value && GameAdsHelper::IsValid()) {
        // A unit that is ready shows its ad and answers later; one that is not answers Failed within the
        // request, and one without a unit id never answers.
        OmbrixKit::AdsManager* ads = OmbrixKit::AdsManager::Instance();
        // Read before the request, since an answer given inside the call may already have changed
        // the state of things.
        const bool answersLater = ads && ads->IsReadyAds(eAdsType::Rewarded, eAdsTier::Normal);
        const std::uint64_t request = ++adRequestCount_;
        adRequestPending_ = true;
        const eng::Ref<UIManager> self(*this);
        // Serves both outcomes of the ad and clears the pending flag before it pays, so a second
        // answer to the same request is turned away.
        auto answer = [self, request](bool doubled) {
            UIManager* ui = self.Get();
            // The number matters besides the flag. If request 4 is dropped and a later request is
            // pending, the flag is set again, but the answer to 4 no longer matches the count.
            if (!ui || !ui->adRequestPending_ || ui->adRequestCount_ != request)
                return; // a stale answer: the run has moved on
            ui->adRequestPending_ = false;
            GameManager* gm = GameManager::Instance();
            if (!gm || gm->State != eGameState::GameOver)
                return;
            // Doubling comes before the payment: 7 eggs add 14 to the total after a watched ad and
            // 7 after a failed one.
            if (doubled)
                gm->CurrCollectEggCount *= 2;
            gm->AddCurrCollectEggToTotalEggCoin();
            gm->SetGameState(eGameState::Resurrection);
        };
        GameAdsHelper::Instance()->OnRewardedAd(
            false, [answer] { answer(true); }, [answer] { answer(false); });
        // When no later answer is expected, the flag is lowered here, or the buttons would stay
        // blocked. The count is compared first, because an answer inside the call may have moved
        // the game on and dropped this request already.
        if (!answersLater && adRequestCount_ == request)
            adRequestPending_ = false;
        return;
    }
    GameManager* gm = GameManager::Instance();
    gm->AddCurrCollectEggToTotalEggCoin();
    gm->SetGameState(eGameState::Resurrection);
}

// The higher count makes the outstanding answer stale, and the lowered flag lets the buttons of
// the next screens work again. It does no harm when no request is open.
void UIManager::InvalidateAdRequest() {
    ++adRequestCount_;
    adRequestPending_ = false;
}

void UIManager::OnClick_UnlockCharacter(bool value) {
    // Closed first, so the world runs again even when the NPC has gone in the meantime.
    SetActiveAskUnLockCharacter(false, nullptr);
    UnLockCharacterNPC* npc = CurrTalkingNPC.Get();
    if (!npc)
        return;
    if (value) {
        if (GameDataManager* data = GameDataManager::Instance()) {
            const int price = npc->UnlockPrice;
            // The price may use up the whole total: 50 coins meet a price of 50 and leave 0, while
            // 49 only bring up the message.
            if (data->CachedEggCoin < price) {
                SetActive(Txt_NotEnoughEgg, true);
            } else {
                data->EggCoin(data->CachedEggCoin - price);
                // Reads the cached total after the setter has run, so the labels follow the stored
                // value.
                UpdateTotalEggCoin(data->CachedEggCoin);
                npc->Unlock();
                SetActive(Txt_GetNewFriend, true);
                Confirm();
            }
        }
    }
    // Yes, no and too few eggs all end the talk the same way: the waiting ends, the NPC's camera
    // goes off and the reference is dropped. A further click then finds no NPC and stops early.
    if (GameManager::IsValid())
        GameManager::Instance()->SetIsWaitPlaying(false);
    npc->SetActiveCamera(false);
    CurrTalkingNPC = {};
}

void UIManager::OnClickLeaderboard() {
    if (OmbrixKit::SocialManager* social = OmbrixKit::SocialManager::Instance())
        social->ShowLeaderboardUI();
}

void UIManager::InitOption() {
    const GameDataManager* data = GameDataManager::Instance();
    if (!data)
        return;
    // The save data stores mute while the knob shows sound, hence the negation; decoration is
    // stored as shown and needs none.
    PlaceKnob(TweenSwitchPos_BGM, Txt_BGMOnOff, !data->CachedBGMMute);
    PlaceKnob(TweenSwitchPos_SFX, Txt_SFXOnOff, !data->CachedSFXMute);
    PlaceKnob(TweenSwitchPos_Deco, Txt_DecoOnOff, data->CachedDecorationActivity);
    InitSlider_CameraSensitivity();
    InitSlider_CameraDistance();
}

// Sets the knob straight to its place for the first display; SlideKnob is the animated counterpart
// for a click.
void UIManager::PlaceKnob(const eng::Ref<OmbrixTweenPosition>& knob, const eng::Ref<eng::Text>& label,
                          bool on) {
    if (const OmbrixTweenPosition* tween = knob.Get())
        if (eng::RectTransform* rect = tween->GetGameObject().GetComponent<eng::RectTransform>())
            rect->AnchoredPosition(on ? OptionButtonPos_On : OptionButtonPos_Off);
    SetText(label, on ? "ON" : "OFF");
}

void UIManager::SlideKnob(const eng::Ref<OmbrixTweenPosition>& knob, const eng::Ref<eng::Text>& label,
                          bool on) {
    if (OmbrixTweenPosition* tween = knob.Get()) {
        // Expects the new setting: turning on runs from the off position to the on position. Only
        // x is written, so the authored height of the knob stays.
        tween->StartPosition.x = on ? OptionButtonPos_Off.x : OptionButtonPos_On.x;
        tween->EndPosition.x = on ? OptionButtonPos_On.x : OptionButtonPos_Off.x;
        tween->RunTween({}, {});
    }
    SetText(label, on ? "ON" : "OFF");
}

void UIManager::InitSlider_CameraSensitivity() {
    const GameDataManager* data = GameDataManager::Instance();
    if (eng::Slider* slider = CameraSensitivity.Get(); slider && data) {
        slider->Value(data->CachedCameraSensitivity);
        // Read back from the slider, so the label matches what the slider holds after the set.
        SetText(Txt_CameraSensitivity, Percent(slider->Value()));
    }
}

void UIManager::InitSlider_CameraDistance() {
    const GameDataManager* data = GameDataManager::Instance();
    if (eng::Slider* slider = CameraDistance.Get(); slider && data) {
        slider->Value(data->CachedCameraDistance);
        SetText(Txt_CameraDistance, Percent(slider->Value()));
    }
}

void UIManager::OnClickMute_BGM() {
    GameDataManager* data = GameDataManager::Instance();
    // Both managers are needed before the flip, or the saved choice and the audible state could
    // part.
    if (!SoundManager::IsValid() || !data)
        return;
    data->BGMMute(!data->CachedBGMMute);
    // The cached value is already the new one here. If the music was audible, mute is now true, so
    // the knob slides to off and the label reads OFF.
    SlideKnob(TweenSwitchPos_BGM, Txt_BGMOnOff, !data->CachedBGMMute);
    SoundManager::Instance()->BGMMute(data->CachedBGMMute);
    Confirm();
}

void UIManager::OnClickMute_SFX() {
    GameDataManager* data = GameDataManager::Instance();
    if (!SoundManager::IsValid() || !data)
        return;
    // Follows the same order as the music switch: store, move the knob, then apply the stored
    // value to the sound.
    data->SFXMute(!data->CachedSFXMute);
    SlideKnob(TweenSwitchPos_SFX, Txt_SFXOnOff, !data->CachedSFXMute);
    SoundManager::Instance()->SFXMute(data->CachedSFXMute);
    Confirm();
}

void UIManager::OnClickUp_DecorationOnOff() {
    GameDataManager* data = GameDataManager::Instance();
    if (!GameMapManager::IsValid() || !data)
        return;
    data->DecorationActivity(!data->CachedDecorationActivity);
    // Not negated, unlike the two mute switches, because the cached value is true when decoration
    // is on.
    SlideKnob(TweenSwitchPos_Deco, Txt_DecoOnOff, data->CachedDecorationActivity);
    GameMapManager::Instance()->SetActiveDecoration(data->CachedDecorationActivity);
    Confirm();
}

void UIManager::MoveSlider_CameraSensitivity() {
    const eng::Slider* slider = CameraSensitivity.Get();
    GameDataManager* data = GameDataManager::Instance();
    if (!slider || !data)
        return;
    // Stored with each slider event, so there is no separate confirming step.
    data->CameraSensitivity(slider->Value());
    SetText(Txt_CameraSensitivity, Percent(slider->Value()));
}

void UIManager::MoveSlider_CameraDistance() {
    const eng::Slider* slider = CameraDistance.Get();
    GameDataManager* data = GameDataManager::Instance();
    if (!slider || !data)
        return;
    const float v = slider->Value();
    data->CameraDistance(v);
    SetText(Txt_CameraDistance, Percent(v));
    // The slider value is a fraction between the two limits: 0 gives the minimum, 0.5 the middle
    // and 1 the maximum. The camera is changed right away, so the player sees the distance while
    // dragging.
    if (const eng::VirtualCamera* cam = PlayerCam.Get())
        if (eng::ThirdPersonFollow* body = cam->ThirdPersonBody())
            body->CameraDistance =
                GameConfig::CameraDistance_Minimum +
                (GameConfig::CameraDistance_Maximum - GameConfig::CameraDistance_Minimum) * v;
}

void UIManager::OnClickDown_Jump() {
    SetJumpTouch(true);
}

void UIManager::OnClickUp_Jump() {
    SetJumpTouch(false);
}

// Gives null when there is no game manager or no player at the moment, so callers must test the
// result.
ThirdPersonController* UIManager::Player() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->PlayerController.Get() : nullptr;
}

void UIManager::SetJumpTouch(bool pressed) {
    ThirdPersonController* player = Player();
    if (!player)
        return;
    // Set before OnJump, so the jump already sees the button as held. A release only lowers the
    // flag and calls nothing.
    player->IsJumpBtnTouch = pressed;
    if (pressed)
        player->OnJump();
    // The button stays grey while it is held.
    if (eng::Button* button = Btn_Jump.Get()) {
        // The whole block is read, changed and written back, which keeps the colours of the
        // button's other states.
        eng::ColorBlock colors = button->Colors();
        colors.normal = pressed ? eng::Color{0.78f, 0.78f, 0.78f, 1.0f} : eng::Color{1.0f, 1.0f, 1.0f, 1.0f};
        button->Colors(colors);
    }
}

void UIManager::ShowCinemaScript(const std::vector<ScriptData>& scriptList) {
    // Cleared and hidden before the routine starts, so no earlier line shows during the first
    // delay.
    SetText(Txt_CinemaScript, "");
    SetActive(Txt_CinemaScript, false);
    StartRoutine("ShowCinemaScriptCor", ShowCinemaScriptCor(scriptList));
}

void UIManager::ShowCinemaScript(float startDelay, const std::vector<std::string>& scriptList) {
    SetText(Txt_CinemaScript, "");
    SetActive(Txt_CinemaScript, false);
    StartRoutine("ShowCinemaScriptCor", ShowCinemaScriptCor(startDelay, scriptList));
}

// Takes its list by value: the routine outlives the call that started it, and a reference to the
// caller's list could dangle after the first wait.
eng::Routine UIManager::ShowCinemaScriptCor(std::vector<ScriptData> scriptList) {
    for (const ScriptData& line : scriptList) {
        co_await eng::WaitForSeconds(line.StartDelay);
        // Typing runs alongside the next wait. With a delay of 1, a typing time of 2 and an active
        // time of 4, the line types from second 1 to 3 and goes at 5, where the next line's delay
        // begins. An active time shorter than the typing time hides the line unfinished.
        TypeCinemaLine(line.Script, line.TypingSpeed);
        co_await eng::WaitForSeconds(line.ActiveDuration);
        SetActive(Txt_CinemaScript, false);
    }
}

// The form for plain texts: the delay applies once, before the first line, and an empty list ends
// before it. The list is a copy here too, for the same reason.
eng::Routine UIManager::ShowCinemaScriptCor(float startDelay, std::vector<std::string> scriptList) {
    if (scriptList.empty())
        co_return;
    co_await eng::WaitForSeconds(startDelay);
    for (const std::string& line : scriptList) {
        // Each line types for 1 second and is hidden after 4, so it stands complete for about 3.
        // The next one follows without a pause.
        TypeCinemaLine(line, 1.0f);
        co_await eng::WaitForSeconds(4.0f);
        SetActive(Txt_CinemaScript, false);
    }
}

void UIManager::TypeCinemaLine(const std::string& line, float duration) {
    eng::Text* label = Txt_CinemaScript.Get();
    if (!label)
        return;
    label->GetGameObject().SetActive(true);
    eng::Tweens& tweens = eng::Tweens::Of(GetWorld());
    // Ends the typing of an earlier line first; two tweens on one label would overwrite each
    // other's text.
    tweens.KillTarget(*label);
    label->Value("");
    label->RichText(true);
    // Line breaks are converted before typing, so the two-character form never shows on screen.
    // Linear easing keeps the typing pace even.
    tweens.TypeText(*label, WithLineBreaks(line), duration, true).WithEase(eng::Ease::Linear);
    tweens.RestartTarget(*label);
}

void UIManager::NPCTalk(bool isActivate, eng::Vector3 TalkingUIPosition, const std::string& Talking) {
    eng::Camera* uiCamera = UICamera.Get();
    if (!uiCamera)
        return;
    if (!isActivate) {
        SetActive(Panel_NPCTalking, false);
        return;
    }
    // The position goes from the world to the screen through the main camera, then from the screen
    // onto the bubble's plane. It is computed only in this call, so a bubble over a moving speaker
    // needs further calls.
    const eng::Vector2 screen = eng::UiSpace::WorldToScreen(eng::Camera::Main(GetWorld()), TalkingUIPosition);
    if (eng::RectTransform* bubble = NPCTalking_SpeechBubble.Get()) {
        // An overlay canvas is screen space itself; only a camera canvas is seen through the UI camera.
        const eng::Canvas* canvas = eng::Canvas::Nearest(bubble->GetGameObject());
        const eng::Camera* through = canvas && canvas->DrawCamera() ? uiCamera : nullptr;
        eng::Vector3 world{};
        eng::UiSpace::ScreenToPlane(*bubble, screen, through, world);
        bubble->GetTransform().Position(world);
    }
    // Shown after the move, so the bubble does not appear at its previous place first.
    SetActive(Panel_NPCTalking, true);
    SetText(Txt_NPCTalking, Talking);
}

// Shows the height to two decimals. A tie goes to the even neighbour: 0.125 becomes 12.5, then 12,
// and reads 0.12, while 0.375 becomes 37.5, then 38, and reads 0.38.
void UIManager::UpdateTestValue_CurrJumpHeight(float value) {
    // std::nearbyint rounds half to even in the default rounding mode.
    const float rounded = std::nearbyint(value * 100.0f) * 0.01f;
    // Formatted in place: the label changes in every frame of a rise.
    fmt::memory_buffer text;
    fmt::format_to(std::back_inserter(text), "Jump Height\n{}", rounded);
    // The buffer has no terminating null, so the view must carry its length.
    SetText(Txt_CurrJumpHeight, std::string_view(text.data(), text.size()));
}

void UIManager::TestFunc_ResetData() {
    GameDataManager* data = GameDataManager::Instance();
    if (!data)
        return;
    data->TierLevel(0);
    data->BestHeight(0);
    data->BestTime(0.0f);
    data->LockAllCharacter();
    // Runs after the setters, because it fills the labels from the cached values they change. The
    // egg total is not set here, and its labels are left alone.
    InitScore();
}

void UIManager::TestFunc_SaveCurrentPoint() {
    if (ThirdPersonController* player = Player())
        player->SavePosition();
}

void UIManager::TestFunc_LoadCurrentPoint() {
    if (ThirdPersonController* player = Player())
        player->LoadPosition_AtFinishUpdate();
}

void UIManager::TestFunc_AddEgg() {
    GameDataManager* data = GameDataManager::Instance();
    if (!data)
        return;
    data->EggCoin(data->CachedEggCoin + 100);
    // Follows the setter, so the labels show the raised total: 30 coins read 130.
    UpdateTotalEggCoin(data->CachedEggCoin);
}

// Changes only the save data; a carousel already on screen shows the added characters the next
// time it is set up.
void UIManager::TestFunc_UnlockAllCharacter() {
    if (GameDataManager* data = GameDataManager::Instance())
        data->UnlockAllCharacter();
}

// Each message replaces the one before it, and the label stays visible afterwards, since nothing
// here hides it again.
void UIManager::DebugMessage(const std::string& message) {
    SetActive(Txt_DebugMessage, true);
    SetText(Txt_DebugMessage, message);
}
