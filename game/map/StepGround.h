#pragma once
// The class of every map unit, eggs included: placed from its record by the streaming window and
// written back to a record by the map-editor save.
#include "engine/core/Methods.h"
#include "game/map/MapUnit.h"

class StepGround final : public MapUnit {
public:
    void SaveData() override;
    // World position and rotation and local scale from the record; the decoration switch and the
    // player point stay the template's.
    void InitPoolObj(const StepGroundData& data) override;
    // Moves the player to SetPlayerTrans, when there is a player and the point is set (development).
    void SetPlayerPosition();

    static constexpr auto Methods() {
        return eng::MethodList{eng::Method("SetPlayerPosition", &StepGround::SetPlayerPosition)};
    }
};
