#pragma once
// The tier table asset, held by GameDataManager::TierData. Position 0 is the tier of a new player; the
// records raise the saved level to the last position whose height the best height reaches.
#include "engine/content/Asset.h"
#include "engine/core/Fields.h"
#include "game/save/TierData.h"

#include <vector>

class TierDataTable final : public eng::Asset {
public:
    std::vector<TierData> TierDataList;

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("TierDataList", &TierDataTable::TierDataList)};
    }

    const std::vector<TierData>& tierDataList() const { return TierDataList; }
};
