#pragma once
// A small game scene for the flow's tests: the save, resource, map and screen managers (each optional),
// the cloud, the spawn point, the cameras, the title character, and two playable character templates
// carrying a controller, a body, a virtual camera and the ending walk's tween.
#include "engine/core/ProcessStatics.h"
#include "engine/core/TypeRegistry.h"
#include "engine/storage/SaveStore.h"
#include "game/flow/GameManager.h"
#include "game/flow/RegisterGameFlowTypes.h"
#include "game/map/GameMapManager.h"
#include "game/map/RegisterGameMapTypes.h"
#include "game/player/RegisterGamePlayerTypes.h"
#include "game/save/GameDataManager.h"
#include "game/save/RegisterGameSaveTypes.h"
#include "game/ui/RegisterGameUiTypes.h"
#include "game/ui/UIManager.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/support/TestWorld.h"

#include "engine/anim/RegisterAnimTypes.h"
#include "engine/camera/RegisterCameraTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "foundations/RegisterFoundationsTypes.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace flowtest {

struct Managers {
    bool save = true;
    bool resources = true;
    bool map = true;
    bool ui = true;
    std::string gameFields;   // extra fields of the game manager, each with a leading comma
    std::string extraObjects; // extra root objects, each with a leading comma

    Managers NoSave() const { return With(&Managers::save); }
    Managers NoMap() const { return With(&Managers::map); }
    Managers NoUi() const { return With(&Managers::ui); }
    Managers Game(std::string fields) const {
        Managers m = *this;
        m.gameFields = std::move(fields);
        return m;
    }
    Managers Objects(std::string objects) const {
        Managers m = *this;
        m.extraObjects = std::move(objects);
        return m;
    }

private:
    Managers With(bool Managers::*manager) const {
        Managers m = *this;
        m.*manager = false;
        return m;
    }
};

inline void RegisterTypes() {
    eng::TypeRegistry& r = eng::TypeRegistry::Default();
    eng::RegisterPhysicsTypes(r);
    eng::RegisterAnimTypes(r);
    eng::RegisterCameraTypes(r);
    RegisterFoundationsTypes(r);
    RegisterGameSaveTypes(r);
    RegisterGamePlayerTypes(r);
    RegisterGameMapTypes(r);
    RegisterGameFlowTypes(r);
    RegisterGameUiTypes(r);
}

inline void LoadTemplates(eng::test::TestWorld& tw) {
    for (int i = 0; i < 2; ++i)
        tw.content().LoadFromText(fmt::format("Prefabs/Hero{}", i), fmt::format(R"({{"template": {{
            "name": "Hero{0}", "tag": "Player", "position": [0, 0, 0],
            "components": [
                {{"type": "ThirdPersonController", "BodyTrans": "@Hero{0}/Body",
                  "MyTween": "@Hero{0}#OmbrixTweenPosition"}},
                {{"type": "OmbrixTweenPosition", "IsLocal": false, "Duration": 0.5}}],
            "children": [{{"name": "Body"}},
                         {{"name": "Cam", "components": [{{"type": "VirtualCamera"}}]}}]}}}})",
                                                                                i));
    tw.content().LoadFromText("Prefabs/FX/ActiveSavePoint", R"({"template": {"name": "ActiveSavePoint",
        "components": [{"type": "FXUnit", "PrefabIndex": 0}]}})");
    tw.content().LoadFromText("Anim/Friend", R"({"asset": "AnimatorController", "DefaultState": "Stand",
        "Parameters": [{"Name": "Spin", "Type": "Trigger"}],
        "States": [{"Name": "Stand", "Transitions": [{"To": "Spin", "Duration": 0,
                        "Conditions": [{"Parameter": "Spin", "Mode": "If"}]}]},
                   {"Name": "Spin"}]})");
    // Tiers at 0, 10, 20 and 40 m above the start height of 17.
    tw.content().LoadFromText("Data/Tiers", R"({"asset": "TierDataTable", "TierDataList": [
        {"TierLevel": 1, "NeedHeight": 17}, {"TierLevel": 2, "NeedHeight": 37},
        {"TierLevel": 3, "NeedHeight": 57}, {"TierLevel": 4, "NeedHeight": 97}]})");
}

inline std::string Scene(const Managers& m) {
    std::string objects;
    if (m.save)
        objects +=
            R"({"name": "Save", "components": [{"type": "GameDataManager", "TierData": "$Data/Tiers"}]},)";
    if (m.resources)
        objects += R"({"name": "Resources", "components": [{"type": "ResourceManager",
            "GO_FXUnit": ["$Prefabs/FX/ActiveSavePoint"],
            "PlayableCharacter": [{"CharacterObj": "$Prefabs/Hero0", "CharacterName": "Hero0"},
                                  {"CharacterObj": "$Prefabs/Hero1", "CharacterName": "Hero1"}]}]},)";
    if (m.map)
        objects += R"({"name": "Map", "components": [{"type": "GameMapManager", "BaseCamp": "@BaseCamp"}]},)";
    if (m.ui)
        objects += R"({"name": "UI", "components": [{"type": "UIManager"}]},)";
    return fmt::format(R"({{"objects": [{}
        {{"name": "BaseCamp"}},
        {{"name": "Cloud", "position": [0, -50, 0], "components": [{{"type": "DarkCloud"}}]}},
        {{"name": "Spawn", "position": [0, 10, 0]}},
        {{"name": "MainCamera"}}, {{"name": "TitleCam"}}, {{"name": "TitleCharacter"}},
        {{"name": "Game", "components": [{{"type": "GameManager", "Cloud": "@Cloud#DarkCloud",
            "PlayerSpawnTrans": "@Spawn", "MainCamera": "@MainCamera", "TitleCam": "@TitleCam",
            "TitleCharacter": "@TitleCharacter"{}}}]}}{}]}})",
                       objects, m.gameFields, m.extraObjects);
}

class FlowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTypes();
        eng::SaveStore::SetDirectory(folder.Path());
    }
    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : eng::test::TestWorld::Errors())
                ADD_FAILURE() << "error line: " << line;
        world.reset();
        eng::ProcessStatics::ResetAll(); // closes the store before its folder goes
    }

    // A fresh start of the game with these managers; the first frame runs the start steps.
    GameManager& Start(const Managers& m = {}) {
        world.reset();
        world.emplace();
        LoadTemplates(*world);
        world->LoadScene(Scene(m));
        world->StepFrames(1);
        return Game();
    }
    GameManager& Game() { return *GameManager::Instance(); }
    GameDataManager& Data() { return *GameDataManager::Instance(); }
    DarkCloud& Cloud() { return *Game().Cloud; }
    ThirdPersonController& Player() { return *Game().PlayerController; }
    float CloudY() { return Cloud().GetTransform().Position().y; }
    void PutPlayer(float y) { Game().PlayerTrans->Position({0.0f, y, 0.0f}); }
    void Frames(int n) { world->StepFrames(n); }
    // Steps frames until `done` holds, at most `limit` of them: a screen fade calls back a frame or more
    // after it starts.
    bool StepUntil(const std::function<bool()>& done, int limit = 300) {
        for (int i = 0; i < limit && !done(); ++i)
            world->StepFrames(1);
        return done();
    }
    bool StepUntilState(eGameState state) {
        return StepUntil([this, state] { return Game().State == state; });
    }
    std::size_t RoutinesOfGame() { return world->world().Routines().CountOf(Game().Handle()); }

    // A run in progress: the character spawned and alive, the climb started above the start height.
    GameManager& Climbing(const Managers& m = {}) {
        GameManager& gm = Start(m);
        gm.SetGameState(eGameState::Playing);
        PutPlayer(20.0f);
        Frames(1);
        return gm;
    }

    eng::test::TempFolder folder;
    std::optional<eng::test::TestWorld> world;
};

} // namespace flowtest
