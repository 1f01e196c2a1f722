/*
 * Reads a save folder in two passes. The raw text of both tables is copied and parsed first, then
 * a scene with the save manager is loaded and its getters fill the typed fields. The raw pass has
 * to come first so that it shows the store before the manager touches it.
 */
#include "tests/soak/GameStoreReading.h"

#include "engine/core/Json.h"
#include "engine/storage/SaveStore.h"
#include "tests/support/TestWorld.h"

namespace soak {

GameStoreReading ReadGameStore(const std::filesystem::path& folder) {
    GameStoreReading out;
    eng::test::TestWorld world;
    eng::SaveStore::SetDirectory(folder);
    const std::shared_ptr<eng::StoreDatabase>& database = eng::SaveStore::Default().Database();
    for (const eng::StoreTable table : {eng::StoreTable::Entries, eng::StoreTable::Preferences}) {
        // Keeps a key found in both tables from overwriting its namesake in the map.
        const std::string prefix = table == eng::StoreTable::Preferences ? "pref:" : "";
        for (const std::string& key : eng::SaveStore(database, table).Keys()) {
            const std::string text = database->Get(table, key).value_or("");
            // With exceptions off, bad text gives a discarded value instead of a throw. Empty text
            // counts as bad too.
            if (eng::Json::parse(text, nullptr, false).is_discarded())
                out.problems.push_back(prefix + key + " holds no JSON: " + text);
            out.stored[prefix + key] = text;
        }
    }
    world.LoadScene(R"({"objects": [{"name": "GameData", "components": [{"type": "GameDataManager"}]}]})");
    const GameDataManager& data = world.Get<GameDataManager>("GameData");
    out.tierLevel = data.TierLevel();
    out.bestHeight = data.BestHeight();
    out.bestTime = data.BestTime();
    out.eggCoin = data.EggCoin();
    out.bgmMute = data.BGMMute();
    out.eggLayout = data.GetInGameEggCoin();
    out.isFirstGameStart = data.IsFirstGameStart();
    out.lifeCount = data.LifeCount();
    out.selectCharacterIdx = data.SelectCharacterIdx();
    out.unlocks = data.CharacterUnlockDataDict();
    out.saveData = data.SaveData();
    out.isLoadData = data.IsLoadData();
    // Collected last, so errors logged by the getters are included.
    for (const std::string& line : eng::test::TestWorld::Errors())
        out.problems.push_back(line);
    return out;
}

} // namespace soak
