#pragma once
// One map unit record of the map data: which template to take from the pools and where to place it.
#include "engine/core/Fields.h"
#include "engine/core/Vector3.h"
#include "game/map/eObjType.h"

struct StepGroundData {
    eObjType SaveDataType = eObjType::StepGround;
    int UniqueID = 0;
    int PrefabIndex = 0; // position in ResourceManager::GO_StepGround
    eng::Vector3 Position = eng::Vector3::Zero();
    eng::Vector3 Euler = eng::Vector3::Zero(); // world rotation, degrees
    eng::Vector3 Scale = eng::Vector3::One();  // local scale

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("SaveDataType", &StepGroundData::SaveDataType),
                              eng::Tunable("UniqueID", &StepGroundData::UniqueID),
                              eng::Tunable("PrefabIndex", &StepGroundData::PrefabIndex),
                              eng::Tunable("Position", &StepGroundData::Position),
                              eng::Tunable("Euler", &StepGroundData::Euler),
                              eng::Tunable("Scale", &StepGroundData::Scale)};
    }
};
