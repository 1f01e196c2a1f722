#pragma once
// The game flow: the game state, the spawn of the chosen character, the frame work of a run (the death
// line under the cloud, the start of the climb and of the cloud, the height in meters, the play time),
// the records at the end of a run, the check-point save, resurrection and the load of a saved run.
#include "engine/content/ContentChecked.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundations/SceneSingletonDontDestory.h"
#include "game/flow/CheckPoint.h"
#include "game/flow/DarkCloud.h"
#include "game/flow/eGameState.h"
#include "game/player/ThirdPersonController.h"

#include <string>
#include <vector>

class GameManager final : public SceneSingletonDontDestory<GameManager>, public eng::ContentChecked {
public:
    float WorldDeadHeight = -20.0f;
    float GameStartHeight = 17.0f;
    float MaxHeight = 1294.5f;
    bool IsMapEditorScene = false;
    bool IsCloudActivate = true;
    bool IsSkipTitle = false;
    bool IsUseKeyboard = false;
    int SpawnCharacterIdx = 0;
    eng::Ref<ThirdPersonController> PlayerController;
    eng::Ref<DarkCloud> Cloud;
    eng::Ref<eng::GameObject> TitleCharacter;
    eng::Ref<eng::Transform> PlayerSpawnTrans;
    eng::Ref<eng::GameObject> MainCamera;
    eng::Ref<eng::GameObject> TitleCam;
    eng::Ref<eng::GameObject> CurrPlayerObj;
    eGameState State = eGameState::Title;
    int CurrBestHeight = 0;
    float CurrPlayTime = 0.0f;
    bool IsWaitPlaying = false;
    bool IsEnding = false;
    float CurrBestTime = 0.0f;
    bool IsGameStart = false;
    bool IsArriveFinishGround = false;
    eng::Ref<eng::Transform> PlayerTrans;
    bool IsGameSettingTime = false;
    int CurrCollectEggCount = 0;
    const eng::WaitForSeconds WFS_AskResurrectionAtCheckPointUIDelay{1.5f};

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("WorldDeadHeight", &GameManager::WorldDeadHeight),
            eng::Tunable("GameStartHeight", &GameManager::GameStartHeight),
            eng::Tunable("MaxHeight", &GameManager::MaxHeight),
            eng::Tunable("IsMapEditorScene", &GameManager::IsMapEditorScene),
            eng::Tunable("IsCloudActivate", &GameManager::IsCloudActivate),
            eng::Tunable("IsSkipTitle", &GameManager::IsSkipTitle),
            eng::Tunable("IsUseKeyboard", &GameManager::IsUseKeyboard),
            eng::Tunable("SpawnCharacterIdx", &GameManager::SpawnCharacterIdx),
            eng::State("PlayerController", &GameManager::PlayerController),
            eng::Tunable("Cloud", &GameManager::Cloud),
            eng::Tunable("TitleCharacter", &GameManager::TitleCharacter),
            eng::Tunable("PlayerSpawnTrans", &GameManager::PlayerSpawnTrans),
            eng::Tunable("MainCamera", &GameManager::MainCamera),
            eng::Tunable("TitleCam", &GameManager::TitleCam),
            eng::State("CurrPlayerObj", &GameManager::CurrPlayerObj),
            eng::State("State", &GameManager::State),
            eng::State("CurrBestHeight", &GameManager::CurrBestHeight),
            eng::State("CurrPlayTime", &GameManager::CurrPlayTime),
            eng::State("IsWaitPlaying", &GameManager::IsWaitPlaying),
            eng::State("IsEnding", &GameManager::IsEnding),
            eng::State("CurrBestTime", &GameManager::CurrBestTime),
            eng::State("IsGameStart", &GameManager::IsGameStart),
            eng::State("IsArriveFinishGround", &GameManager::IsArriveFinishGround),
            eng::State("PlayerTrans", &GameManager::PlayerTrans),
            eng::State("IsGameSettingTime", &GameManager::IsGameSettingTime),
            eng::State("CurrCollectEggCount", &GameManager::CurrCollectEggCount),
        };
    }

    void SetGameState(eGameState state);
    eGameState GetGameState() const { return State; }
    ePlayerState GetPlayerState() const;
    void KillPlayer();
    void SetIsWaitPlaying(bool value);
    void GetEgg(int value);
    void UpdateHeightTxt();
    void UdpatePlayTimeTxt();
    void SpawnPlayerInMapEditor();
    void Init();
    // The end of a run.
    void FinishCurrentGame();
    bool RecordBestScore();
    bool RecordNewTier();
    void AddCurrCollectEggToTotalEggCoin();
    // Check points, resurrection and the load of a saved run.
    void SaveGame(CheckPoint& checkPoint);
    void SaveRecordBeforeRespawn();
    void Resurrection(bool isLoadCheckPoint);
    void LoadGame();

    // The scene references that the frame, the spawn and the screens read without a test.
    void CheckContent(std::vector<std::string>& problems) const override;

protected:
    void OnCreated() override;
    void Start() override;
    void Update() override;

private:
    void SetState_Title();
    void SetState_Playing();
    void SetState_GameOver();
    void SetState_Ending();
    void Update_Title();
    void Update_Playing();
    void CheckPlayerUnderDeadLine();
    void CheckGameStart();
    void ActivateCloudMovingUp();
    // Copies the template of that character under PlayerSpawnTrans and wires its controller and camera.
    void SpawnPlayer(int characterIdx);
    // A character whose destruction was requested counts as gone already.
    bool HasPlayerObj() const;
    void SetPlayerState(ePlayerState state);
    // The new-run half of the resurrection: a fresh run record and egg layout.
    void StartNewRunRecord();

    eng::Routine AskResurrectionAtCheckPointDelay();
    eng::Routine ActiveNewRankPanelCor();
    eng::Routine ActiveGameOverPanelCor(bool isNewRecord);
};
