/*
 * Checks a pool that makes game units from templates listed in a scene, hands them out switched
 * off and takes them back. ObjectPoolDict files free units by class name and then PrefabIndex; a
 * take uses the oldest live one or makes a copy under the manager. Effects follow another path,
 * where being switched off is itself the sign of being free. Start loads the templates before the
 * scene that names them, and the tests judge the manager by the units it returns, its child count
 * and the logged errors.
 */
#include "game/map/ResourceManager.h"
#include "engine/core/ProcessStatics.h"
#include "game/map/FXUnit.h"
#include "game/map/RegisterGameMapTypes.h"
#include "game/map/StepGround.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <optional>
#include <string>

using eng::test::TestWorld;

namespace {

// Four step-ground templates (Ground0 to Ground3), the two effects, and templates that break the pools'
// rules: no unit, a unit of another class, a PrefabIndex other than its list position.
void LoadTemplates(TestWorld& tw) {
    // Each PrefabIndex repeats the template's position in Grounds, which the pool requires.
    // Doubled braces come out of the formatting as single ones.
    for (int i = 0; i < 4; ++i)
        tw.content().LoadFromText(
            fmt::format("Prefabs/Ground{}", i),
            fmt::format(R"({{"template": {{"name": "Ground{0}", "scale": [3, 3, 3], "rotation": [10, 0, 0],
                "components": [{{"type": "StepGround", "PrefabIndex": {0}, "CanOnOffDecoration": true}}]}}}})",
                        i));
    tw.content().LoadFromText("Prefabs/FX/ActiveSavePoint", R"({"template": {"name": "ActiveSavePoint",
        "components": [{"type": "FXUnit", "PrefabIndex": 0}]}})");
    tw.content().LoadFromText("Prefabs/FX/GetItem", R"({"template": {"name": "GetItem",
        "components": [{"type": "FXUnit", "PrefabIndex": 1}]}})");
    tw.content().LoadFromText("Prefabs/Bad/NoUnit", R"({"template": {"name": "NoUnit"}})");
    tw.content().LoadFromText("Prefabs/Bad/MapUnit", R"({"template": {"name": "MapUnit",
        "components": [{"type": "MapUnit", "PrefabIndex": 0}]}})");
    // Alone in a list it stands at position 0 while its unit says 1, which the pool has to refuse.
    tw.content().LoadFromText("Prefabs/Bad/Index1", R"({"template": {"name": "Index1",
        "components": [{"type": "StepGround", "PrefabIndex": 1}]}})");
}

// The order is the index: this text is pasted into the manager's list, so Ground3 is taken with 3.
constexpr const char* Grounds =
    R"("$Prefabs/Ground0", "$Prefabs/Ground1", "$Prefabs/Ground2", "$Prefabs/Ground3")";
constexpr const char* Effects = R"("$Prefabs/FX/ActiveSavePoint", "$Prefabs/FX/GetItem")";

class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterGameMapTypes(eng::TypeRegistry::Default()); }
    void TearDown() override {
        // The world goes first, so that its objects end while the process statics still exist.
        world.reset();
        eng::ProcessStatics::ResetAll();
    }
    // Replaces the world, so units and managers from an earlier call are gone; a loop can call it
    // once per case and begin with no copies. Other lists can be passed to break the pool's rules.
    ResourceManager& Start(std::string_view grounds = Grounds, std::string_view effects = Effects) {
        world.reset();
        world.emplace();
        LoadTemplates(*world);
        world->LoadScene(fmt::format(R"({{"objects": [{{"name": "Resources", "components": [
            {{"type": "ResourceManager", "GO_StepGround": [{}], "GO_FXUnit": [{}]}}]}}]}})",
                                     grounds, effects));
        return *ResourceManager::Instance();
    }
    // Counts the copies both free and handed out, because a take leaves the unit as a child of the
    // manager.
    static std::size_t Copies(const ResourceManager& manager) { return manager.GetTransform().ChildCount(); }

    std::optional<TestWorld> world;
};

TEST_F(ResourceManagerTest, TheFirstTakeMakesOneInactiveCopyUnderTheManager) {
    ResourceManager& manager = Start();
    EXPECT_EQ(Copies(manager), 0u) << "nothing is made before the first take";

    GameUnit* unit = manager.GetPool(eObjType::StepGround, 3);
    ASSERT_NE(unit, nullptr);
    EXPECT_NE(dynamic_cast<StepGround*>(unit), nullptr);
    EXPECT_EQ(unit->Name(), "Ground3");
    EXPECT_EQ(unit->PrefabIndex, 3);
    EXPECT_FALSE(unit->GetGameObject().ActiveSelf()) << "the caller places it and switches it on";
    EXPECT_EQ(unit->GetTransform().Parent(), &manager.GetTransform());
    EXPECT_EQ(Copies(manager), 1u);
    // The at calls throw for a missing entry, so this shows that the queue exists and is empty.
    EXPECT_TRUE(manager.ObjectPoolDict.at("StepGround").at(3).empty()) << "the new copy is handed out";

    // Without a give-back the next take needs a second copy.
    GameUnit* second = manager.GetPool(eObjType::StepGround, 3);
    EXPECT_NE(second, unit);
    EXPECT_EQ(Copies(manager), 2u);
    EXPECT_TRUE(TestWorld::Errors().empty());
}

// Getting a before b is what tells a queue from a stack, which would return b first. Two copies at
// the end show that both later takes were reuses.
TEST_F(ResourceManagerTest, UnitsGivenBackComeOutAgainFirstInFirstOut) {
    ResourceManager& manager = Start();
    GameUnit* a = manager.GetPool(eObjType::StepGround, 1);
    GameUnit* b = manager.GetPool(eObjType::StepGround, 1);
    a->GetGameObject().SetActive(true);
    b->GetGameObject().SetActive(true);
    manager.PushPool(*a);
    manager.PushPool(*b);
    EXPECT_FALSE(a->GetGameObject().ActiveSelf()) << "a give-back switches the unit off";
    EXPECT_EQ(manager.GetPool(eObjType::StepGround, 1), a);
    EXPECT_EQ(manager.GetPool(eObjType::StepGround, 1), b);
    EXPECT_EQ(Copies(manager), 2u);
}

// A unit is filed by its class name and its own PrefabIndex, whatever queue it came from.
TEST_F(ResourceManagerTest, AGiveBackFilesTheUnitUnderItsClassNameAndPrefabIndex) {
    ResourceManager& manager = Start();
    GameUnit* ground = manager.GetPool(eObjType::StepGround, 0);
    // The unit was taken with index 0 but now says 2, so a take with 2 returns it and needs no
    // copy.
    ground->PrefabIndex = 2;
    manager.PushPool(*ground);
    EXPECT_EQ(manager.ObjectPoolDict.at("StepGround").at(2).size(), 1u);
    EXPECT_EQ(manager.GetPool(eObjType::StepGround, 2), ground);

    GameUnit* effect = manager.GetPool(eObjType::FXUnit, 0);
    ASSERT_NE(effect, nullptr);
    manager.PushPool(*effect);
    EXPECT_EQ(manager.ObjectPoolDict.at("FXUnit").at(0).size(), 1u);
    EXPECT_EQ(Copies(manager), 2u);
}

TEST_F(ResourceManagerTest, AQueuedUnitDestroyedMeanwhileIsNotHandedOut) {
    ResourceManager& manager = Start();
    GameUnit* unit = manager.GetPool(eObjType::StepGround, 0);
    manager.PushPool(*unit);
    // The queue still holds the dead unit, so the take has to drop it and make a copy. The old
    // pointer is no use for a comparison, as the new unit may lie at the same address.
    world->world().DestroyImmediate(unit->GetGameObject());
    GameUnit* fresh = manager.GetPool(eObjType::StepGround, 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_TRUE(manager.ObjectPoolDict.at("StepGround").at(0).empty());
}

// Effects are never given back: each take reuses the first copy that has switched itself off, and makes
// a new one only while every copy is still showing.
TEST_F(ResourceManagerTest, EffectsReuseTheFirstCopyThatIsSwitchedOff) {
    for (const eFXType kind : {eFXType::ActiveSavePoint, eFXType::GetItem}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ResourceManager& manager = Start();
        auto take = [&] {
            return kind == eFXType::GetItem ? manager.GetFX_GetItem() : manager.GetPool_FX(kind);
        };
        std::vector<GameUnit*> shown;
        for (int i = 0; i < 3; ++i) {
            GameUnit* fx = take();
            ASSERT_NE(fx, nullptr);
            EXPECT_FALSE(fx->GetGameObject().ActiveSelf());
            EXPECT_EQ(fx->PrefabIndex, static_cast<int>(kind));
            // Without this the next take would return the same copy, since a switched-off one
            // counts as free.
            fx->GetGameObject().SetActive(true);
            shown.push_back(fx);
        }
        EXPECT_NE(shown[0], shown[1]);
        EXPECT_NE(shown[1], shown[2]);
        EXPECT_EQ(Copies(manager), 3u);

        // Switched off in the reverse order of their making, so getting the first one back shows
        // that age decides and not the time of release.
        shown[2]->GetGameObject().SetActive(false);
        shown[0]->GetGameObject().SetActive(false);
        EXPECT_EQ(take(), shown[0]) << "the first free copy in the order they were made";
        shown[0]->GetGameObject().SetActive(true);
        EXPECT_EQ(take(), shown[2]);
        EXPECT_EQ(Copies(manager), 3u) << "saves and pickups do not make copies without bound";
    }
}

// A take that finds nothing to hand out returns null with one line, makes no copy and files nothing.
TEST_F(ResourceManagerTest, ATakeWithoutAUsableTemplateReturnsNothingWithOneLine) {
    struct Case {
        const char* what;
        std::string grounds;
        std::string effects;
        eObjType kind;
        int index;
        bool pickup; // through GetFX_GetItem
        const char* line;
    };
    // Two indexes outside Grounds, which ends at 3; four templates whose unit is missing, of the
    // wrong class or wrongly numbered; and a pickup that looks for position 1 in a list of one.
    const Case cases[] = {
        {"index past the list", Grounds, Effects, eObjType::StepGround, 4, false,
         "no StepGround template at index 4"},
        {"negative index", Grounds, Effects, eObjType::StepGround, -1, false,
         "no StepGround template at index -1"},
        {"template without a unit", R"("$Prefabs/Bad/NoUnit")", Effects, eObjType::StepGround, 0, false,
         "has no GameUnit"},
        {"unit of another class", R"("$Prefabs/Bad/MapUnit")", Effects, eObjType::StepGround, 0, false,
         "carries a MapUnit with PrefabIndex 0"},
        {"PrefabIndex not the list position", R"("$Prefabs/Bad/Index1")", Effects, eObjType::StepGround, 0,
         false, "carries a StepGround with PrefabIndex 1"},
        {"step ground among the effects", Grounds, R"("$Prefabs/Ground0")", eObjType::FXUnit, 0, false,
         "carries a StepGround"},
        {"fewer than two effects", Grounds, R"("$Prefabs/FX/ActiveSavePoint")", eObjType::FXUnit, 1, true,
         "no FXUnit template at index 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResourceManager& manager = Start(c.grounds, c.effects);
        // Drops lines logged while the scene loaded, so the one error counted below belongs to the
        // take alone.
        eng::Log::ClearEntries();
        GameUnit* unit = c.pickup ? manager.GetFX_GetItem() : manager.GetPool(c.kind, c.index);
        EXPECT_EQ(unit, nullptr);
        const auto errors = TestWorld::Errors();
        // Stops the test on a wrong count, because the next line reads the first error.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.line), std::string::npos) << errors[0];
        EXPECT_EQ(Copies(manager), 0u);
        EXPECT_TRUE(manager.CurrUseFX_GetItem.empty());
        // A failed take may leave an empty queue behind, but no unit in one.
        for (const auto& [kind, queues] : manager.ObjectPoolDict)
            for (const auto& [index, queue] : queues)
                EXPECT_TRUE(queue.empty()) << kind << " " << index;
    }
}

} // namespace
