#pragma once
// The game flow: the game state, the spawn of the chosen character, the frame work of a run (the death
// line under the cloud, the start of the climb and of the cloud, the height in meters, the play time),
// the records at the end of a run, the check-point save, resurrection and the load of a saved run.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundations/SceneSingletonDontDestory.h"
#include "game/flow/CheckPoint.h"
#include "game/flow/DarkCloud.h"
#include "game/flow/eGameState.h"
#include "game/player/ThirdPersonController.h"

class GameManager final : public SceneSingletonDontDestory<GameManager> {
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
};
