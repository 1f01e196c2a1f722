#pragma once
// A small course for the map tests: a save store in a fresh folder, the pools with a plain ground, a
// decoration and an egg template, map data with one record per given height, the map manager with its
// base camp, and a player object that the tests move by hand.
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/camera/RegisterCameraTypes.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/RegisterFxTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/storage/SaveStore.h"
#include "foundations/RegisterFoundationsTypes.h"
#include "game/flow/GameManager.h"
#include "game/flow/RegisterGameFlowTypes.h"
#include "game/map/GameMapManager.h"
#include "game/map/RegisterGameMapTypes.h"
#include "game/map/ResourceManager.h"
#include "game/player/RegisterGamePlayerTypes.h"
#include "game/save/GameDataManager.h"
#include "game/save/RegisterGameSaveTypes.h"
#include "game/ui/RegisterGameUiTypes.h"
#include "game/world/RegisterGameWorldTypes.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <optional>
#include <string>
#include <vector>

namespace maptest {

// Template indices of the pools' GO_StepGround.
constexpr int Ground = 0;
constexpr int Deco = 1;
constexpr int Egg = 2;

struct Record {
    float height;
    int prefab = Ground;
};

// Records numbered from 0 in the order given; eggs are the records of the egg template.
inline std::string MapData(const std::vector<Record>& records) {
    std::string list, eggs;
    for (std::size_t i = 0; i < records.size(); ++i) {
        list += fmt::format(R"({}{{"UniqueID": {}, "PrefabIndex": {}, "Position": [0, {}, 0]}})",
                            i ? ", " : "", i, records[i].prefab, records[i].height);
        if (records[i].prefab == Egg)
            eggs += fmt::format("{}{}", eggs.empty() ? "" : ", ", i);
    }
    return fmt::format(R"({{"template": {{"name": "SaveMapData", "components": [{{"type": "SaveMapData",
        "StepGroundDataList": [{}], "EggCoinUniqueNumberList": [{}]}}]}}}})",
                       list, eggs);
}

// Heights 0, step, 2 step, ... up to `top`.
inline std::vector<Record> Ladder(float top, float step = 10.0f) {
    std::vector<Record> records;
    for (float h = 0.0f; h <= top; h += step)
        records.push_back({h});
    return records;
}

struct SceneOptions {
    bool pools = true;
    bool gameData = true;
    bool gameManager = false;
    bool mapEditor = false;
};

class MapTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::TypeRegistry& types = eng::TypeRegistry::Default();
        eng::RegisterPhysicsTypes(types);
        eng::RegisterRenderTypes(types);
        RegisterFoundationsTypes(types);
        eng::RegisterCameraTypes(types);
        eng::RegisterAudioTypes(types);
        // The NPCs show their characters' models, so the character templates load with them.
        eng::RegisterAnimTypes(types);
        eng::RegisterFxTypes(types);
        RegisterGameWorldTypes(types);
        RegisterGameSaveTypes(types);
        RegisterGamePlayerTypes(types);
        RegisterGameMapTypes(types);
        RegisterGameFlowTypes(types);
        RegisterGameUiTypes(types);
        eng::SaveStore::SetDirectory(folder.Path());
    }
    void TearDown() override {
        world.reset();
        eng::ProcessStatics::ResetAll();
    }

    // Builds the scene; without map data (nullopt) the map manager finds none.
    GameMapManager& Start(const std::optional<std::vector<Record>>& records, SceneOptions options = {}) {
        std::string objects;
        if (options.gameData)
            objects += R"({"name": "GameData", "components": [{"type": "GameDataManager"}]},)";
        if (options.gameManager)
            objects += fmt::format(R"({{"name": "Game", "components": [{{"type": "GameManager",
                "IsMapEditorScene": {}}}]}},)",
                                   options.mapEditor);
        if (options.pools)
            objects += Pools;
        objects += R"({"name": "Map", "components": [{"type": "GameMapManager", "BaseCamp": "@BaseCamp",
                        "BaseCampCanOnOffGrass": "@BaseCamp/Grass"}]},
                      {"name": "BaseCamp", "active": false, "children": [{"name": "Grass"}]},
                      {"name": "Player", "tag": "Player"})";
        StartScene(objects, records);
        GameMapManager& map = *GameMapManager::Instance();
        map.SetPlayerTransform(Player());
        return map;
    }

    static constexpr const char* Pools = R"({"name": "Resources", "components": [{"type": "ResourceManager",
        "GO_StepGround": ["$Prefabs/Ground", "$Prefabs/Deco", "$Prefabs/Egg"],
        "GO_FXUnit": ["$Prefabs/FX/ActiveSavePoint", "$Prefabs/FX/GetItem"]}]},)";

    // A scene of the given objects (a list of entries, without the brackets) over the test templates.
    void StartScene(std::string_view objects,
                    const std::optional<std::vector<Record>>& records = std::nullopt) {
        world.reset();
        world.emplace();
        eng::Content& content = world->content();
        content.LoadFromText("Prefabs/Ground", R"({"template": {"name": "Ground",
            "components": [{"type": "StepGround", "PrefabIndex": 0}]}})");
        content.LoadFromText("Prefabs/Deco", R"({"template": {"name": "Deco",
            "components": [{"type": "StepGround", "PrefabIndex": 1, "CanOnOffDecoration": true}]}})");
        content.LoadFromText("Prefabs/Egg", R"({"template": {"name": "Egg", "tag": "EggCoin",
            "components": [{"type": "StepGround", "PrefabIndex": 2},
                           {"type": "EggCoin", "Unit": "@Egg#StepGround", "MyRenderer": "@Egg#MeshRenderer",
                            "EggMatList": [[1, 1, 1], [1, 0.8, 0]]},
                           {"type": "MeshRenderer", "Shape": "Sphere"},
                           {"type": "SphereCollider", "Radius": 0.5, "IsTrigger": true}]}})");
        content.LoadFromText("Prefabs/FX/ActiveSavePoint", R"({"template": {"name": "ActiveSavePoint",
            "components": [{"type": "FXUnit", "PrefabIndex": 0}]}})");
        content.LoadFromText("Prefabs/FX/GetItem", R"({"template": {"name": "GetItem",
            "components": [{"type": "FXUnit", "PrefabIndex": 1}]}})");
        if (records)
            content.LoadFromText(GameMapManager::MapDataPath, MapData(*records));
        world->LoadScene(fmt::format(R"({{"objects": [{}]}})", objects));
    }

    GameMapManager& Map() { return *GameMapManager::Instance(); }
    eng::Transform& Player() { return world->Object("Player").GetTransform(); }
    // Puts the player at a height and lets one update of the window run (0.5 s of game time).
    void MoveTo(float y) {
        Player().Position({0, y, 0});
        world->StepFrames(30);
    }
    // The window's record numbers in list order; -1 for an entry without a unit.
    std::vector<int> Window() {
        std::vector<int> ids;
        for (const eng::Ref<MapUnit>& unit : Map().CurrUsingGround)
            ids.push_back(unit ? unit->UniqueID : -1);
        return ids;
    }
    static std::vector<int> Range(int first, int last) {
        std::vector<int> ids;
        for (int i = first; i <= last; ++i)
            ids.push_back(i);
        return ids;
    }
    std::size_t Copies() { return ResourceManager::Instance()->GetTransform().ChildCount(); }

    eng::test::TempFolder folder;
    std::optional<eng::test::TestWorld> world;
};

} // namespace maptest
