/*
 * Drives a run as a state machine: SetGameState stores the new state and runs its entry step, and
 * Update does frame work only in Title and Playing. A death goes through KillPlayer to the
 * game-over step, which offers the check point, records the run or starts afresh. Every restart
 * passes through Resurrection, where the order is fixed: save the records, clear the run with
 * Init, then load the saved run or begin a new one. Screens, map, sound and stored data are
 * reached through singletons that are tested before use, so a scene may lack them.
 */
#include "game/flow/GameManager.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Input.h"
#include "engine/scene/Time.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameConfig.h"
#include "game/map/GameMapManager.h"
#include "game/map/ResourceManager.h"
#include "game/save/GameDataManager.h"
#include "game/ui/UIManager.h"
#include "services/GameAdsHelper.h"
#include "services/OmbrixKit/SocialManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// World height of the cloud above which the base camp is switched off; Init switches it on again
// for the next run.
constexpr float BaseCampCloudHeight = 30.0f;

void PlaySFX(eSoundType_SFX type) {
    if (SoundManager::IsValid())
        SoundManager::Instance()->PlaySFX(type);
}

// One NaN or infinite component is enough to fail. With a NaN height both comparisons in
// CheckPlayerUnderDeadLine would be false, so the player could never die.
bool IsFinite(eng::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A saved run that would put the player or the cloud nowhere (a damaged store) is not loaded.
bool IsLoadable(const GameDataManager::SaveGameData& data) {
    return IsFinite(data.CurrPosition) && IsFinite(data.CurrRotation) &&
           std::isfinite(data.CurrCloudHeight) && std::isfinite(data.CurrPlayTime) &&
           std::isfinite(data.CurrBestTime);
}

} // namespace

// Adds one message for each unset reference and keeps what the list already holds. TitleCharacter
// is not required, since its uses test it first.
void GameManager::CheckContent(std::vector<std::string>& problems) const {
    const auto require = [&](std::string_view field, bool set) {
        if (!set)
            problems.push_back(fmt::format("the field \"{}\" is not set", field));
    };
    require("Cloud", Cloud.IsSet());
    require("PlayerSpawnTrans", PlayerSpawnTrans.IsSet());
    require("MainCamera", MainCamera.IsSet());
    require("TitleCam", TitleCam.IsSet());
}

void GameManager::OnCreated() {
    SceneSingletonDontDestory<GameManager>::OnCreated();
    eng::Time::TargetFrameRate(60);
    if (GameAdsHelper::IsValid())
        GameAdsHelper::Instance()->Init();
}

void GameManager::Start() {
    // The editor's character must exist before SetState_Playing runs, because that step spawns
    // nobody in a map editor scene.
    if (IsMapEditorScene)
        SpawnPlayerInMapEditor();
    if (IsMapEditorScene || IsSkipTitle) {
        State = eGameState::Playing;
        SetState_Playing();
        SetPlayerState(ePlayerState::Alive);
        if (GameDataManager::IsValid())
            GameDataManager::Instance()->IsLoadData(false);
    }
    // The kit's manager is gone once the application is closing.
    if (OmbrixKit::SocialManager* social = OmbrixKit::SocialManager::Instance())
        social->Initialize();
}

bool GameManager::HasPlayerObj() const {
    const eng::GameObject* obj = CurrPlayerObj.Get();
    return obj && !obj->IsDestroyRequested();
}

void GameManager::SetPlayerState(ePlayerState state) {
    if (ThirdPersonController* player = PlayerController.Get())
        player->SetPlayerState(state);
}

// Without a controller the answer is Waiting, so tests for Dead, Alive or Resurrection all fail.
ePlayerState GameManager::GetPlayerState() const {
    const ThirdPersonController* player = PlayerController.Get();
    return player ? player->State : ePlayerState::Waiting;
}

void GameManager::SpawnPlayer(int characterIdx) {
    ResourceManager* resources = ResourceManager::Instance();
    if (!resources)
        return;
    const std::vector<CharacterData>& characters = resources->PlayableCharacter;
    if (characters.empty())
        return; // a scene without characters to play
    // An index outside the list falls back to the first character: with 3 characters, both -1 and
    // 3 give 0. The empty list has already returned, so index 0 exists.
    if (characterIdx < 0 || static_cast<std::size_t>(characterIdx) >= characters.size()) {
        eng::Log::Error(fmt::format("GameManager: character index {} is outside the {} playable characters; "
                                    "spawning character 0",
                                    characterIdx, characters.size()));
        characterIdx = 0;
    }
    // A character without a template is content's to report; the spawn leaves it out.
    const eng::GameObject* original = characters[static_cast<std::size_t>(characterIdx)].CharacterObj.Get();
    if (!original)
        return;
    eng::GameObject& copy = GetWorld().Instantiate(*original, PlayerSpawnTrans.Get());
    // The object, controller and transform references must change together, since the frame work
    // reads the last two without going through CurrPlayerObj.
    CurrPlayerObj = copy;
    PlayerController = copy.GetComponent<ThirdPersonController>();
    if (ThirdPersonController* player = PlayerController.Get())
        player->CharacterIndex = characterIdx;
    PlayerTrans = copy.GetTransform();
    // The camera belongs to the copy, so each spawn has to hand the new one to the screens.
    if (UIManager* ui = UIManager::Instance()) {
        ui->PlayerCam = copy.GetComponentInChildren<eng::VirtualCamera>(true);
        ui->MoveSlider_CameraDistance();
    }
}

void GameManager::SpawnPlayerInMapEditor() {
    if (HasPlayerObj())
        return;
    SpawnPlayer(SpawnCharacterIdx);
}

void GameManager::SetGameState(eGameState state) {
    // The state is stored before its entry step because that step may change it again. For
    // example, a death before the climb turns GameOver into Resurrection, and without a UI manager
    // into Playing; storing it afterwards would overwrite that.
    State = state;
    switch (state) {
    case eGameState::Title:
        SetState_Title();
        break;
    case eGameState::Playing:
        SetState_Playing();
        break;
    case eGameState::GameOver:
        SetState_GameOver();
        break;
    case eGameState::Resurrection:
        // This state means a new run. A check-point load calls Resurrection(true) directly
        // instead.
        Resurrection(false);
        break;
    case eGameState::Ending:
        SetState_Ending();
        break;
    }
}

void GameManager::SetState_Title() {
    // Once destruction is requested HasPlayerObj returns false, so the next entry into Playing
    // spawns the character selected by then.
    if (HasPlayerObj())
        GetWorld().Destroy(*CurrPlayerObj);
    if (eng::GameObject* title = TitleCharacter.Get())
        title->SetActive(true);
    if (UIManager::IsValid())
        UIManager::Instance()->ActiveTitleUI();
}

void GameManager::SetState_Playing() {
    // A character still present after a resurrection is kept and reused; normally only the way in
    // from the title spawns one.
    if (!HasPlayerObj() && !IsMapEditorScene) {
        const int index = GameDataManager::IsValid() ? GameDataManager::Instance()->SelectCharacterIdx() : 0;
        SpawnPlayer(index);
        if (GameMapManager::IsValid() && PlayerTrans)
            GameMapManager::Instance()->PlayerTrans = PlayerTrans;
    }
    if (eng::GameObject* obj = CurrPlayerObj.Get())
        obj->SetActive(true);
    if (eng::GameObject* title = TitleCharacter.Get())
        title->SetActive(false);
    // Also ends the Resurrection state that Init gave the player during a restart.
    SetPlayerState(ePlayerState::Alive);
    if (UIManager::IsValid())
        UIManager::Instance()->ActiveInGameUI();
}

void GameManager::SetState_GameOver() {
    // A remaining life leads to the check-point question, but not after the ending: a finished run
    // goes on to be recorded even with a life left.
    if (GameDataManager::IsValid() && GameDataManager::Instance()->LifeCount() >= 1 && !IsEnding) {
        StartRoutine(ENG_ROUTINE(AskResurrectionAtCheckPointDelay));
    } else if (IsGameStart) {
        FinishCurrentGame();
    } else {
        // A death before the climb started records nothing: the next run is set up at once.
        State = eGameState::Resurrection;
        // State is no longer Playing here, so Update leaves the death line untested while the
        // screen fades.
        Resurrection(false);
    }
}

void GameManager::SetState_Ending() {
    // The cloud returns to its start height so that it no longer threatens the player during the
    // ending.
    if (DarkCloud* cloud = Cloud.Get())
        cloud->Init();
    SetPlayerState(ePlayerState::Ending);
    IsEnding = true;
    SetIsWaitPlaying(true);
}

void GameManager::KillPlayer() {
    // A second death in these states would start another game-over routine, or break into the
    // ending.
    if (State == eGameState::GameOver || State == eGameState::Ending)
        return;
    // Dead has to be set first. SetGameState can run a whole restart before it returns when there
    // is no UI manager, and setting Dead afterwards would kill the player who has just been
    // revived.
    SetPlayerState(ePlayerState::Dead);
    SetGameState(eGameState::GameOver);
}

void GameManager::Update() {
    switch (State) {
    case eGameState::Title:
        Update_Title();
        break;
    case eGameState::Playing:
        Update_Playing();
        break;
    default:
        break;
    }
}

void GameManager::Update_Title() {
    if (!eng::Input::GetKeyDown(eng::KeyCode::N))
        return;
    if (UIManager* ui = UIManager::Instance()) {
        // The fade's callbacks run later, so they hold a reference that is tested again instead of
        // a bare pointer.
        const eng::Ref<GameManager> self(this);
        ui->FadeInOut(
            1.0f,
            [self] {
                if (GameManager* gm = self.Get())
                    gm->SetGameState(eGameState::Playing);
            },
            [self] {
                if (GameManager* gm = self.Get())
                    gm->SetPlayerState(ePlayerState::Alive);
            },
            1.0f, true);
    } else {
        SetGameState(eGameState::Playing);
        SetPlayerState(ePlayerState::Alive);
    }
    PlaySFX(eSoundType_SFX::SFX_UI_Confirm);
}

void GameManager::Update_Playing() {
    // The death line is tested even while play is waiting; only the clock, the height and the
    // start of the climb are held back.
    CheckPlayerUnderDeadLine();
    if (IsWaitPlaying)
        return;
    if (!IsGameStart) {
        // The start test comes first so that the cloud sets off in the same frame. That frame
        // returns before the clock and the height; both begin with the next one. Once IsGameStart
        // is true this branch is not entered again, so LoadGame has to start the cloud itself.
        CheckGameStart();
        ActivateCloudMovingUp();
        return;
    }
    UpdateHeightTxt();
    UdpatePlayTimeTxt();
    if (!IsMapEditorScene && GameMapManager::IsValid()) {
        eng::GameObject* baseCamp = GameMapManager::Instance()->BaseCamp.Get();
        const DarkCloud* cloud = Cloud.Get();
        // ActiveSelf limits the switch to the one frame in which the cloud is first found above
        // the limit.
        if (baseCamp && baseCamp->ActiveSelf() && cloud &&
            cloud->GetTransform().Position().y > BaseCampCloudHeight)
            baseCamp->SetActive(false);
    }
}

// Tests the player against two lines, the cloud and the fixed WorldDeadHeight, and being below
// either one is enough. Both comparisons are strict: with the cloud at 10, a player at 9.9 dies
// and one at exactly 10 lives. The fixed line still works without a cloud. Settings time, a player
// already dead and an arrival at the goal are exempt.
void GameManager::CheckPlayerUnderDeadLine() {
    const eng::Transform* player = PlayerTrans.Get();
    if (IsGameSettingTime || !player || GetPlayerState() == ePlayerState::Dead || IsArriveFinishGround)
        return;
    const float y = player->Position().y;
    const DarkCloud* cloud = Cloud.Get();
    const bool underCloud = cloud && y < cloud->GetTransform().Position().y;
    if (!underCloud && !(y < WorldDeadHeight))
        return;
    if (IsMapEditorScene) {
        // In the map editor a fall costs nothing: the player goes back to the spawn point and no
        // state changes.
        if (ThirdPersonController* controller = PlayerController.Get(); controller && PlayerSpawnTrans)
            controller->LoadPosition(PlayerSpawnTrans->Position());
        return;
    }
    KillPlayer();
}

// The height must be exceeded, not just reached: with the default 17, standing at 17.0 does not
// start the run.
void GameManager::CheckGameStart() {
    if (const eng::Transform* player = PlayerTrans.Get(); player && player->Position().y > GameStartHeight)
        IsGameStart = true;
}

void GameManager::ActivateCloudMovingUp() {
    DarkCloud* cloud = Cloud.Get();
    if (IsCloudActivate && cloud && !cloud->IsMovingUp && IsGameStart)
        cloud->IsMovingUp = true;
}

void GameManager::UpdateHeightTxt() {
    const eng::Transform* player = PlayerTrans.Get();
    if (!player)
        return;
    // The cap applies before the conversion, so it limits the meters too. With the defaults, y =
    // 27 gives (27 - 17) / 2 = 5 m, and anything from 1294.5 up gives 638 m.
    const float h = std::min(player->Position().y, MaxHeight);
    const int m = GameConfig::ConvertPosYToMeter(h - GameStartHeight, 0.0f);
    // Only a new best goes further, so falling back never lowers the figure. Heights below the
    // start give negative meters and are dropped here, as the best starts at 0.
    if (m <= CurrBestHeight)
        return;
    CurrBestHeight = m;
    // This is the moment the best height was first reached, not the length of the run. The clock
    // is advanced after this method, so the current frame is not yet included.
    CurrBestTime = CurrPlayTime;
    if (UIManager::IsValid())
        UIManager::Instance()->UpdateCurrHeightTxt(static_cast<float>(m));
}

void GameManager::UdpatePlayTimeTxt() {
    CurrPlayTime += eng::Time::DeltaTime();
    if (UIManager::IsValid())
        UIManager::Instance()->UpdateCurrTimeTxt(CurrPlayTime);
}

// Clears the run's values and puts the cloud, the base camp and the displays back. Anything worth
// keeping must be saved before this call, and a loaded run must be written after it. The ending's
// last wait watches for the Resurrection state or the cleared IsEnding set here.
void GameManager::Init() {
    if (!IsMapEditorScene && GameMapManager::IsValid())
        if (eng::GameObject* baseCamp = GameMapManager::Instance()->BaseCamp.Get())
            baseCamp->SetActive(true);
    if (DarkCloud* cloud = Cloud.Get())
        cloud->Init();
    if (UIManager* ui = UIManager::Instance()) {
        ui->InitScore();
        ui->UpdateCurrCollectEggCount(0);
    }
    SetPlayerState(ePlayerState::Resurrection);
    SetIsWaitPlaying(false);
    CurrBestHeight = 0;
    CurrPlayTime = 0.0f;
    CurrBestTime = 0.0f;
    IsGameStart = false;
    IsArriveFinishGround = false;
    CurrCollectEggCount = 0;
    IsEnding = false;
}

void GameManager::SetIsWaitPlaying(bool value) {
    // The player holds its own copy of the flag, so a change should go through this method to keep
    // the two equal.
    if (ThirdPersonController* player = PlayerController.Get())
        player->IsWaitPlaying = value;
    IsWaitPlaying = value;
    if (UIManager::IsValid())
        UIManager::Instance()->SetActiveControllerUI(!value);
}

void GameManager::GetEgg(int value) {
    CurrCollectEggCount += value;
    if (UIManager::IsValid())
        UIManager::Instance()->UpdateCurrCollectEggCount(CurrCollectEggCount);
    if (GameDataManager* data = GameDataManager::Instance()) {
        // The new count is written into the saved run at once, with the other fields kept. Eggs
        // picked up after a check point therefore survive a load: 3 at the save and 2 later come
        // back as 5.
        GameDataManager::SaveGameData record = data->SaveData();
        record.CurrCollectEggCount = CurrCollectEggCount;
        data->SaveData(record);
    }
}

void GameManager::FinishCurrentGame() {
    if (IsMapEditorScene)
        return;
    // The best score has to be stored first, because RecordNewTier compares the tiers with the
    // stored best height. One of the two panel routines then runs, not both.
    const bool isNewRecord = RecordBestScore();
    if (RecordNewTier())
        StartRoutine(ENG_ROUTINE(ActiveNewRankPanelCor));
    else
        StartRoutine(ENG_ROUTINE(ActiveGameOverPanelCor, isNewRecord));
}

// Height decides and time only breaks a tie. Against a best of 100 m in 300 s, 101 m in 400 s
// replaces both values, 100 m in 280 s replaces the time alone, and 100 m in 300 s is no record.
// The leaderboard gets a report only for a greater height.
bool GameManager::RecordBestScore() {
    GameDataManager* data = GameDataManager::Instance();
    if (!data || IsMapEditorScene)
        return false;
    if (CurrBestHeight > data->BestHeight()) {
        data->BestHeight(CurrBestHeight);
        data->BestTime(CurrBestTime);
        if (OmbrixKit::SocialManager* social = OmbrixKit::SocialManager::Instance())
            social->LeaderboardReportScore(static_cast<std::int64_t>(CurrBestHeight),
                                           std::string(GameConfig::LeaderBoardTopCoreKey));
        return true;
    }
    if (CurrBestHeight == data->BestHeight() && CurrBestTime < data->BestTime()) {
        data->BestTime(CurrBestTime);
        return true;
    }
    return false;
}

bool GameManager::RecordNewTier() {
    GameDataManager* data = GameDataManager::Instance();
    const TierDataTable* table = data ? data->TierData.Get() : nullptr;
    if (!table || table->tierDataList().empty())
        return false;
    const std::vector<TierData>& tiers = table->tierDataList();
    const int last = static_cast<int>(tiers.size()) - 1;
    // A saved level outside the table (a damaged store) counts as the nearest tier.
    const int t = std::clamp(data->TierLevel(), 0, last);
    // Holds the highest tier found so far; 0 means none, and the test after the loop then returns
    // false.
    int a = 0;
    // The loop does not stop at the first match, so several tiers can be gained at once. From tier
    // 1, with the needs of 2 and 3 met and that of 4 not, the result is 3. NeedHeight is a world
    // height: with the default start of 17, a need of 117 means 50 m.
    for (int i = t + 1; i <= last; ++i)
        if (GameConfig::ConvertPosYToMeter(tiers[static_cast<std::size_t>(i)].NeedHeight, GameStartHeight) <=
            data->BestHeight())
            a = i;
    if (a <= t)
        return false;
    data->TierLevel(a);
    return true;
}

eng::Routine GameManager::ActiveNewRankPanelCor() {
    if (!UIManager::IsValid())
        co_return;
    co_await GameConfig::WFS_GameOverUIActiveDelay;
    // The UI manager is fetched again after each wait, since it may have gone in the meantime.
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetActiveNewRankPanel(true);
        ui->UpdateGameOverUI_NewTier();
        PlaySFX(eSoundType_SFX::SFX_Result_NewRecord);
    }
    co_await GameConfig::WFS_NewRankPanelActiveDuration;
    if (UIManager* ui = UIManager::Instance()) {
        ui->ActiveGameOverUI();
        // The count is read after both waits, five seconds in all, so the run must not be reset
        // before then.
        ui->UpdateThisGameCollectEggCount(CurrCollectEggCount);
    }
}

// Shows the result when no new tier was gained. The flag changes only the sound; the panel is the
// same either way.
eng::Routine GameManager::ActiveGameOverPanelCor(bool isNewRecord) {
    if (!UIManager::IsValid())
        co_return;
    co_await GameConfig::WFS_GameOverUIActiveDelay;
    UIManager* ui = UIManager::Instance();
    if (!ui)
        co_return;
    ui->ActiveGameOverUI();
    ui->UpdateThisGameCollectEggCount(CurrCollectEggCount);
    PlaySFX(isNewRecord ? eSoundType_SFX::SFX_Result_NewRecord : eSoundType_SFX::SFX_Result_Normal);
}

// The run's count is not cleared here, so each call adds the same eggs again; call it once per
// run.
void GameManager::AddCurrCollectEggToTotalEggCoin() {
    GameDataManager* data = GameDataManager::Instance();
    if (!data)
        return;
    data->EggCoin(data->EggCoin() + CurrCollectEggCount);
    if (UIManager::IsValid())
        UIManager::Instance()->UpdateTotalEggCoin(data->EggCoin());
}

void GameManager::SaveGame(CheckPoint& checkPoint) {
    GameDataManager* data = GameDataManager::Instance();
    if (!data)
        return;
    const eng::Transform* respawn = checkPoint.RespawnPoint.Get();
    if (!respawn)
        respawn = &checkPoint.GetTransform(); // a check point authored without its respawn point
    const DarkCloud* cloud = Cloud.Get();
    // Without a cloud 0 is stored, which does no harm because LoadGame uses the height only when a
    // cloud exists.
    const float cloudHeight = cloud ? cloud->GetTransform().Position().y : 0.0f;
    data->SaveData(GameDataManager::SaveGameData(respawn->Position(), respawn->EulerAngles(), CurrPlayTime,
                                                 CurrBestHeight, CurrBestTime, cloudHeight, false,
                                                 CurrCollectEggCount));
    // The flag stays set until the saved run is loaded or given up.
    data->IsLoadData(true);
    const eng::Vector3 point = checkPoint.GetTransform().Position();
    if (ThirdPersonController* player = PlayerController.Get())
        player->LastSavePointHeight = point.y;
    if (ResourceManager* resources = ResourceManager::Instance())
        if (GameUnit* fx = resources->GetPool_FX(eFXType::ActiveSavePoint)) {
            // The effect is placed before it is switched on, so it does not appear at its previous
            // spot.
            fx->GetTransform().Position(point);
            fx->GetGameObject().SetActive(true);
        }
}

// While the question is pending the state stays GameOver and nothing has been recorded yet;
// Resurrection saves the records when the player restarts.
eng::Routine GameManager::AskResurrectionAtCheckPointDelay() {
    co_await WFS_AskResurrectionAtCheckPointUIDelay;
    if (UIManager::IsValid())
        UIManager::Instance()->ActiveAskResurrectionAtCheckPointUI();
}

// Must run before Init, which sets these three values to zero.
void GameManager::SaveRecordBeforeRespawn() {
    if (GameDataManager::IsValid())
        GameDataManager::Instance()->SaveRecordOnly(CurrPlayTime, CurrBestHeight, CurrBestTime);
}

// Used for an ordinary new run and also by LoadGame when the saved run cannot be used.
void GameManager::StartNewRunRecord() {
    GameDataManager* data = GameDataManager::Instance();
    if (!data)
        return;
    if (GameMapManager* map = GameMapManager::Instance()) {
        data->InitSaveData();
        map->SettingEggCoin();
    } else {
        // Without the map the egg layout stays, but the saved run and its life must not survive.
        data->LifeCount(0);
        data->IsLoadData(false);
    }
}

void GameManager::Resurrection(bool isLoadCheckPoint) {
    UIManager* ui = UIManager::Instance();
    // With no screen to fade, or in the map editor, the reset and the return to Playing happen at
    // once, and nothing is saved or loaded.
    if (!ui || IsMapEditorScene) {
        Init();
        SetGameState(eGameState::Playing);
        return;
    }
    const eng::Ref<GameManager> self(this);
    ui->FadeInOut(
        1.0f,
        [self, isLoadCheckPoint] {
            GameManager* gm = self.Get();
            if (!gm)
                return;
            // The order matters: the records are read before Init zeroes them, and the load comes
            // after Init so that its values are not wiped.
            gm->SaveRecordBeforeRespawn();
            if (UIManager::IsValid())
                UIManager::Instance()->ActiveInGameUI();
            gm->Init();
            if (isLoadCheckPoint)
                gm->LoadGame();
            else
                gm->StartNewRunRecord();
        },
        [self] {
            // Play resumes only in this second callback, after the reset and the load have
            // finished.
            if (GameManager* gm = self.Get())
                gm->SetGameState(eGameState::Playing);
        },
        1.0f, true);
}

// Expects a run just cleared by Init and writes the saved values over the zeros. A damaged record
// is rejected before anything is changed, so no half-loaded run can result.
void GameManager::LoadGame() {
    GameDataManager* data = GameDataManager::Instance();
    if (!data)
        return;
    const GameDataManager::SaveGameData record = data->SaveData();
    if (!IsLoadable(record)) {
        eng::Log::Error("GameManager: the saved run holds a position, rotation, height or time that is not a "
                        "number; starting a new run");
        StartNewRunRecord();
        return;
    }
    if (ThirdPersonController* player = PlayerController.Get()) {
        player->GetTransform().Position(record.CurrPosition);
        player->LastSavePointHeight = player->GetTransform().Position().y;
        // The saved facing goes to the body, not to the player's root transform. The camera is set
        // up last, when position and facing are both in place.
        if (eng::Transform* body = player->BodyTrans.Get())
            body->EulerAngles(record.CurrRotation);
        player->InitCamera();
    }
    CurrBestHeight = record.CurrBestHeight;
    CurrBestTime = record.CurrBestTime;
    CurrPlayTime = record.CurrPlayTime;
    CurrCollectEggCount = record.CurrCollectEggCount;
    if (DarkCloud* cloud = Cloud.Get()) {
        // Only the height is saved. The cloud's own update moves x and z to the player, so zero
        // will do here.
        cloud->GetTransform().Position({0.0f, record.CurrCloudHeight, 0.0f});
        cloud->IsMovingUp = true;
    }
    // The saved run is already past its start, so the clock and height continue without crossing
    // GameStartHeight again.
    IsGameStart = true;
    if (UIManager* ui = UIManager::Instance()) {
        // The displays have to be filled here: Init has reset them, and UpdateHeightTxt writes
        // only when a new best is reached.
        ui->UpdateCurrHeightTxt(static_cast<float>(CurrBestHeight));
        ui->UpdateCurrTimeTxt(CurrPlayTime);
        ui->UpdateCurrCollectEggCount(CurrCollectEggCount);
    }
    data->IsLoadData(false);
    // The player has just jumped to another height, so the map is updated at once to match it.
    if (GameMapManager::IsValid())
        GameMapManager::Instance()->UpdateStepGround();
}
