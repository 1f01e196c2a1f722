#pragma once
// Base of every pooled unit: the pools file it by its class name and PrefabIndex.
#include "engine/core/Fields.h"
#include "engine/scene/Behaviour.h"

namespace eng {
class TypeInfo;
}

class GameUnit : public eng::Behaviour {
public:
    int PrefabIndex = 0; // the template's position in its kind's template list
    int UniqueID = 0;    // the number the map-editor save gave the unit

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("PrefabIndex", &GameUnit::PrefabIndex),
                              eng::Tunable("UniqueID", &GameUnit::UniqueID)};
    }

    virtual void GetPoolInit(const eng::TypeInfo& type) { (void)type; }
    // Writes the unit's record into the map-editor save; only step grounds have one.
    virtual void SaveData() {}
};
