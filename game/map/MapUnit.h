#pragma once
// A pooled unit of the course.
#include "engine/scene/Transform.h"
#include "game/map/GameUnit.h"
#include "game/map/StepGroundData.h"

class MapUnit : public GameUnit {
public:
    bool CanOnOffDecoration = false; // shown or hidden by the player's decoration switch
    eng::Ref<eng::Transform> SetPlayerTrans;

    static constexpr auto Fields() {
        return eng::Concat(GameUnit::Fields(),
                           eng::FieldList{eng::Tunable("CanOnOffDecoration", &MapUnit::CanOnOffDecoration),
                                          eng::Tunable("SetPlayerTrans", &MapUnit::SetPlayerTrans)});
    }

    // Places the unit from its record.
    virtual void InitPoolObj(const StepGroundData& data) { (void)data; }
};
