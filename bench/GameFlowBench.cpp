// The game manager's frame in a run: the climb under way, the spawned character rising faster than the
// cloud that follows it, the height and time texts, the managers beside it. Reports the time of a whole
// world frame and the heap allocations of a steady-state frame.
#include "bench/support/SteadyFrames.h"
#include "engine/camera/RegisterCameraTypes.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/storage/SaveStore.h"
#include "foundations/RegisterFoundationsTypes.h"
#include "game/flow/GameManager.h"
#include "game/flow/RegisterGameFlowTypes.h"
#include "game/map/RegisterGameMapTypes.h"
#include "game/player/RegisterGamePlayerTypes.h"
#include "game/save/RegisterGameSaveTypes.h"
#include "game/ui/RegisterGameUiTypes.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// The "@Hero/Body" reference names the template's own root and child, so renaming either object
// means changing BodyTrans with it.
constexpr const char* Hero = R"({"template": {"name": "Hero", "tag": "Player",
    "components": [{"type": "ThirdPersonController", "BodyTrans": "@Hero/Body"}],
    "children": [{"name": "Body"}, {"name": "Cam", "components": [{"type": "VirtualCamera"}]}]}})";

// References here go by object name, and "$Prefabs/Hero" must match the name the benchmark gives
// the template text. The cloud starts at height -50 and the spawn point at 10, so the run begins
// with a gap of 60 units.
constexpr const char* Scene = R"({"objects": [
    {"name": "Save", "components": [{"type": "GameDataManager"}]},
    {"name": "Resources", "components": [{"type": "ResourceManager",
        "PlayableCharacter": [{"CharacterObj": "$Prefabs/Hero", "CharacterName": "Hero"}]}]},
    {"name": "Map", "components": [{"type": "GameMapManager", "BaseCamp": "@BaseCamp"}]},
    {"name": "UI", "components": [{"type": "UIManager"}]},
    {"name": "BaseCamp"},
    {"name": "Cloud", "position": [0, -50, 0], "components": [{"type": "DarkCloud"}]},
    {"name": "Spawn", "position": [0, 10, 0]},
    {"name": "MainCamera"}, {"name": "TitleCam"}, {"name": "TitleCharacter"},
    {"name": "Game", "components": [{"type": "GameManager", "Cloud": "@Cloud#DarkCloud",
        "PlayerSpawnTrans": "@Spawn", "MainCamera": "@MainCamera", "TitleCam": "@TitleCam",
        "TitleCharacter": "@TitleCharacter"}]}]})";

// Builds the scene from the two texts above, puts the game manager into Playing, then times frames
// in which only the player's height is set by hand.
void BM_GameManagerFrame(benchmark::State& state) {
    eng::Log::SetEcho(false);
    const std::filesystem::path store = std::filesystem::temp_directory_path() / "cloudclimb-bench-flow";
    std::filesystem::create_directories(store);
    // Set before the scene creates its GameDataManager, so that saves during the run go to the
    // temporary directory.
    eng::SaveStore::SetDirectory(store);
    eng::TypeRegistry& types = eng::TypeRegistry::Default();
    eng::RegisterCameraTypes(types);
    RegisterFoundationsTypes(types);
    RegisterGameSaveTypes(types);
    RegisterGamePlayerTypes(types);
    RegisterGameMapTypes(types);
    RegisterGameFlowTypes(types);
    RegisterGameUiTypes(types);
    {
        // The world lives in an inner block so that it and its components are destroyed before the
        // save directory is reset and deleted.
        eng::World world;
        world.MakeCurrent();
        eng::Content& content = eng::Content::Of(world);
        // Loaded ahead of the scene, whose ResourceManager entry refers to this name.
        content.LoadFromText("Prefabs/Hero", Hero);
        content.LoadSceneFromText(Scene, "bench.json", "Bench");
        world.Tick(bench::FrameDelta);
        GameManager& gm = *GameManager::Instance();
        gm.SetGameState(eGameState::Playing);
        // The frame callback keeps this reference, so the same player object must last for the
        // whole run.
        eng::Transform& player = *gm.PlayerTrans;
        player.Position({0.0f, 20.0f, 0.0f});
        // 0.1 units a frame, 6 a second: ahead of the cloud's 5, so the run goes on.
        bench::RunSteadyFrames(state, world, 10, [&player](std::int64_t frame) {
            // Height comes from the frame number, not from a running sum, so rounding errors don't
            // build up: frame 100 gives 20 + 10 = 30.
            player.Position({0.0f, 20.0f + 0.1f * static_cast<float>(frame), 0.0f});
        });
        // Read inside the block, because gm belongs to the world that ends with it.
        state.counters["meters"] = static_cast<double>(gm.CurrBestHeight);
    }
    // The store is pointed elsewhere first, so it no longer refers to the directory removed next.
    eng::SaveStore::SetDirectory({});
    std::filesystem::remove_all(store);
}
BENCHMARK(BM_GameManagerFrame);

} // namespace

BENCHMARK_MAIN();
