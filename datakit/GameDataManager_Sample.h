#pragma once
// The sample game-side data manager: a dictionary of sample table records read once at creation from
// the store packaged with the game's content, and a gold amount kept in the save store.
#include "datakit/Ombrix0/TableSample.h"
#include "foundations/SceneSingletonDontDestory.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

class GameDataManager_Sample final : public SceneSingletonDontDestory<GameDataManager_Sample> {
public:
    using SampleDict = std::map<std::int32_t, Ombrix0::TableSample>;

    // Nothing when the packaged store or its entry was missing.
    std::optional<SampleDict> SampleDataDict;

    static constexpr auto Fields() {
        return eng::FieldList{eng::State("SampleDataDict", &GameDataManager_Sample::SampleDataDict)};
    }

    // The save entry "CurrGold", not held in memory.
    std::int32_t Gold() const;
    void Gold(std::int32_t value);

    // The packaged store under the content root.
    static std::filesystem::path PackagedStoreFile();
    static constexpr std::string_view PackagedStorePath = "DataKit/SampleSettings.db";

protected:
    // Raises the store's error (eng::StorageError) when the packaged store or its entry is missing.
    void OnCreated() override;
};
