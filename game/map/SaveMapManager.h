#pragma once
// The map-editor save: numbers every unit of the map-editor scene and gathers the step grounds'
// records and the egg numbers, sorted by height, on a new "MapUnitData" object.
#include "foundations/SceneSingletonDontDestory.h"
#include "game/map/StepGroundData.h"

#include <utility>
#include <vector>

class SaveMapData;

class SaveMapManager final : public SceneSingletonDontDestory<SaveMapManager> {
public:
    // (world height, record), in the order the units wrote them.
    std::vector<std::pair<float, StepGroundData>> SaveUnitDataList;

    static constexpr auto Fields() {
        return eng::FieldList{eng::State("SaveUnitDataList", &SaveMapManager::SaveUnitDataList)};
    }

    void AddSaveUnitDataList(float height, const StepGroundData& record);
    // The new map data object's component, for the caller that stores it.
    SaveMapData& SaveMap();
};
