#pragma once
// One tier of the tier table. Its position in the table is the tier level that "TierLevel" saves.
#include "engine/core/Fields.h"

#include <string>

struct TierData {
    int TierLevel = 0;       // as authored; the position in the table is what counts
    float NeedHeight = 0.0f; // world height (y) that reaches the tier
    std::string TierImg;     // the tier's picture, a sprite path under content/

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("TierLevel", &TierData::TierLevel),
                              eng::Tunable("NeedHeight", &TierData::NeedHeight),
                              eng::Tunable("TierImg", &TierData::TierImg)};
    }
};
