/*
 * SaveMap makes one pass over the units: each gets its index as UniqueID, and its SaveData may
 * call back into AddSaveUnitDataList. SaveUnitDataList is the hand-over between the two, so it is
 * emptied before the pass; afterwards both lists are sorted and copied without their heights.
 */
#include "game/map/SaveMapManager.h"

#include "engine/scene/World.h"
#include "game/map/GameUnit.h"
#include "game/map/SaveMapData.h"

#include <algorithm>
#include <cmath>

namespace {

// Ascending by height. A NaN height goes last, so that the order stays a strict weak ordering
// whatever the scene holds.
template <class Pair>
bool LowerFirst(const Pair& a, const Pair& b) {
    // A NaN comes before nothing, not even another NaN: heights 3, NaN, 1 sort to 1, 3, NaN.
    if (std::isnan(a.first))
        return false;
    return std::isnan(b.first) || a.first < b.first;
}

} // namespace

void SaveMapManager::AddSaveUnitDataList(float height, const StepGroundData& record) {
    SaveUnitDataList.emplace_back(height, record);
}

SaveMapData& SaveMapManager::SaveMap() {
    SaveUnitDataList.clear();
    std::vector<std::pair<float, int>> eggs;
    const std::vector<GameUnit*> units = GetWorld().FindObjectsOfType<GameUnit>();
    for (std::size_t i = 0; i < units.size(); ++i) {
        GameUnit& unit = *units[i];
        // Must come before SaveData, which copies the number into the record.
        unit.UniqueID = static_cast<int>(i);
        unit.SaveData();
        if (unit.CompareTag("EggCoin"))
            eggs.emplace_back(unit.GetTransform().Position().y, unit.UniqueID);
    }
    // Stable, so units at equal height stay in the order they were found.
    std::stable_sort(SaveUnitDataList.begin(), SaveUnitDataList.end(),
                     LowerFirst<std::pair<float, StepGroundData>>);
    std::stable_sort(eggs.begin(), eggs.end(), LowerFirst<std::pair<float, int>>);

    eng::GameObject& holder = GetWorld().CreateObject("MapUnitData");
    SaveMapData& data = holder.AddComponent<SaveMapData>();
    data.StepGroundDataList.clear();
    data.EggCoinUniqueNumberList.clear();
    for (const auto& entry : SaveUnitDataList)
        data.StepGroundDataList.push_back(entry.second);
    for (const auto& egg : eggs)
        data.EggCoinUniqueNumberList.push_back(egg.second);
    return data;
}
