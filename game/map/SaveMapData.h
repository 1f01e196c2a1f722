#pragma once
// The map data: the course's unit records and its egg numbers, both ascending by height. The game
// reads it from the packaged object "Prefabs/MapData/SaveMapData"; the map-editor save makes it.
#include "engine/scene/Behaviour.h"
#include "game/map/StepGroundData.h"

#include <vector>

class SaveMapData final : public eng::Behaviour {
public:
    std::vector<StepGroundData> StepGroundDataList;
    std::vector<int> EggCoinUniqueNumberList; // UniqueIDs of the egg units

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("StepGroundDataList", &SaveMapData::StepGroundDataList),
                              eng::Tunable("EggCoinUniqueNumberList", &SaveMapData::EggCoinUniqueNumberList)};
    }
};
