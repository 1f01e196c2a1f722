#pragma once
// Streams the course: the window of map records near the player's height is taken from the pools and
// given back as the player climbs or falls, every half second of game time. Also switches the
// decorations and the base camp and rolls the egg layout of a run. The game manager sets PlayerTrans when
// it spawns the player; the check-point load and the player controller move the window after a move.
//
// The map data is read once at creation from "Prefabs/MapData/SaveMapData". A record whose PrefabIndex
// names no template, whose pose is not finite or that breaks the height order is left out with one error
// line naming it; the rest of the course is kept.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundations/SceneSingletonDontDestory.h"
#include "game/map/MapUnit.h"
#include "game/map/StepGroundData.h"

#include <cstddef>
#include <functional>
#include <vector>

class SaveMapData;

class GameMapManager final : public SceneSingletonDontDestory<GameMapManager> {
public:
    static constexpr const char* MapDataPath = "Prefabs/MapData/SaveMapData";

    eng::Ref<eng::GameObject> BaseCamp;
    eng::Ref<eng::GameObject> BaseCampCanOnOffGrass;
    // The map data's records, ascending by height; never changed after the load.
    std::vector<StepGroundData> StepGroundDataList;
    // The window's units, that of BottomGroundIndex first and that of TopGroundIndex last.
    std::vector<eng::Ref<MapUnit>> CurrUsingGround;
    std::vector<int> EggCoinUniqueNumberList; // egg numbers, lowest egg first
    int TopGroundIndex = 0;
    int BottomGroundIndex = 0;
    float LastPlayerPos_Y = -1000.0f;
    eng::Ref<eng::Transform> PlayerTrans;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("BaseCamp", &GameMapManager::BaseCamp),
            eng::Tunable("BaseCampCanOnOffGrass", &GameMapManager::BaseCampCanOnOffGrass),
            eng::State("StepGroundDataList", &GameMapManager::StepGroundDataList),
            eng::State("CurrUsingGround", &GameMapManager::CurrUsingGround),
            eng::State("EggCoinUniqueNumberList", &GameMapManager::EggCoinUniqueNumberList),
            eng::State("TopGroundIndex", &GameMapManager::TopGroundIndex),
            eng::State("BottomGroundIndex", &GameMapManager::BottomGroundIndex),
            eng::State("LastPlayerPos_Y", &GameMapManager::LastPlayerPos_Y),
            eng::State("PlayerTrans", &GameMapManager::PlayerTrans),
        };
    }

    // Moves the window to the player's height.
    void UpdateStepGround();
    // Shows or hides the window's decoration units and the base camp's grass (not in the map editor).
    void SetActiveDecoration(bool value);
    void SetActiveBaseCamp(bool value);
    // Gives the window's units back and starts the window afresh.
    void Init();
    void SetPlayerTransform(eng::Transform& playerTrans);

    // Rolls a new egg layout into the save data and refreshes the window's eggs. Two draws, each a
    // whole number from 0 to 99, at every visited position: first whether an egg is placed, then whether
    // it is golden.
    void SettingEggCoin();
    void SettingEggCoin(const std::function<int()>& draw);
    // Shows or hides every egg of the window by the layout.
    void UpdateEggCoinActivate();

    // Takes the records and egg numbers of the map data, leaving out the bad records (one error line
    // each); templateCount is how many map-unit templates the pools hold.
    void TakeMapData(const SaveMapData& data, std::size_t templateCount);

protected:
    void OnCreated() override;
    void Start() override;
    void Update() override;

private:
    eng::Routine UpdateStepGroundCor();
    void LoadMapData();
    void AddCurrStepGroundList(int dataIdx, int InsertIdx);
    void RemoveCurrUsingGround(int idx);
    bool GetIsFarFromPlayer(float PosY) const;
    int RecordCount() const { return static_cast<int>(StepGroundDataList.size()); }

    bool reportedNoPools_ = false;
};
