/*
 * Loads small JSON scenes, saves them through SaveMapManager and checks the numbering, record
 * order and egg list in the SaveMapData that comes back. The last test goes the other way and
 * places a pooled StepGround from a record filled in by hand. Each test builds its own local
 * TestWorld after SetUp has registered the component types, and the singletons are asked for only
 * once a scene holding them is loaded.
 */
#include "game/map/SaveMapManager.h"
#include "engine/core/ProcessStatics.h"
#include "game/map/RegisterGameMapTypes.h"
#include "game/map/ResourceManager.h"
#include "game/map/SaveMapData.h"
#include "game/map/StepGround.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

using eng::Vector3;
using eng::test::TestWorld;

namespace {

// In collection order: a step ground at height 10, an egg at 5, a plain unit, an egg-tagged plain unit at
// 1, a step ground at 7 and a switched-off step ground that the save does not see.
constexpr const char* EditorScene = R"({"objects": [
    {"name": "SaveMap", "components": [{"type": "SaveMapManager"}]},
    {"name": "Ground", "position": [1, 10, 2], "rotation": [0, 45, 0], "scale": [2, 1, 3],
     "components": [{"type": "StepGround", "PrefabIndex": 2, "UniqueID": 50}]},
    {"name": "Course", "children": [
        {"name": "Egg", "tag": "EggCoin", "position": [0, 5, 0],
         "components": [{"type": "StepGround", "PrefabIndex": 1}]},
        {"name": "Plain", "position": [0, -3, 0], "components": [{"type": "GameUnit"}]}]},
    {"name": "LooseEgg", "tag": "EggCoin", "position": [0, 1, 0], "components": [{"type": "GameUnit"}]},
    {"name": "Low", "position": [0, 7, 0], "components": [{"type": "StepGround"}]},
    {"name": "Hidden", "active": false, "components": [{"type": "StepGround", "UniqueID": 99}]}]})";

class SaveMapManagerTest : public ::testing::Test {
protected:
    // The scenes name their components by type string, so the types must be registered before a
    // TestWorld reads any JSON.
    void SetUp() override { RegisterGameMapTypes(eng::TypeRegistry::Default()); }
    // Runs after the test body has returned, so the local TestWorld is already destroyed when the
    // process-wide state is reset.
    void TearDown() override { eng::ProcessStatics::ResetAll(); }

    // Keeps the list's own order, so one comparison checks both which units were recorded and how
    // they were sorted.
    static std::vector<int> Ids(const SaveMapData& data) {
        std::vector<int> ids;
        for (const StepGroundData& record : data.StepGroundDataList)
            ids.push_back(record.UniqueID);
        return ids;
    }
    // Compares by distance, which leaves room for rounding in positions and angles. Angles are not
    // wrapped: 0 and 360 would count as different.
    static void ExpectNear(const Vector3& a, const Vector3& b) {
        EXPECT_LT(Vector3::Distance(a, b), 1e-4f) << a.x << " " << a.y << " " << a.z;
    }
};

TEST_F(SaveMapManagerTest, UnitsAreNumberedInCollectionOrderAndRecordsSortedByHeight) {
    TestWorld tw(EditorScene);
    SaveMapData& data = SaveMapManager::Instance()->SaveMap();

    // The scene gives this unit 50, and the save overwrites it. Numbers run from 0 through Ground,
    // Egg, Plain, LooseEgg and Low; the SaveMap object is no unit and takes none.
    EXPECT_EQ(tw.Get<StepGround>("Ground").UniqueID, 0);
    EXPECT_EQ(tw.Get<StepGround>("Course/Egg").UniqueID, 1);
    EXPECT_EQ(tw.Get<GameUnit>("Course/Plain").UniqueID, 2) << "a plain unit uses up its number";
    EXPECT_EQ(tw.Get<GameUnit>("LooseEgg").UniqueID, 3);
    EXPECT_EQ(tw.Get<StepGround>("Low").UniqueID, 4);
    EXPECT_EQ(tw.Get<StepGround>("Hidden").UniqueID, 99) << "inactive units are not collected";

    // By height: Egg (1) at 5, Low (4) at 7, Ground (0) at 10.
    EXPECT_EQ(Ids(data), (std::vector<int>{1, 4, 0})) << "step grounds only, lowest first";
    // LooseEgg (3) at height 1 comes before Egg (1) at 5, although LooseEgg has no step ground
    // record.
    EXPECT_EQ(data.EggCoinUniqueNumberList, (std::vector<int>{3, 1}))
        << "every egg-tagged unit, lowest first, with or without a record";

    // Index 2 is the highest step ground, the Ground object, whose pose and prefab index are set
    // in the scene.
    const StepGroundData& ground = data.StepGroundDataList[2];
    EXPECT_EQ(ground.SaveDataType, eObjType::StepGround);
    EXPECT_EQ(ground.PrefabIndex, 2);
    ExpectNear(ground.Position, {1, 10, 2});
    ExpectNear(ground.Euler, {0, 45, 0});
    EXPECT_EQ(ground.Scale, (Vector3{2, 1, 3}));

    EXPECT_EQ(data.GetGameObject().Name(), "MapUnitData");
    EXPECT_TRUE(TestWorld::Errors().empty());
}

TEST_F(SaveMapManagerTest, SavingTwiceMakesTwoObjectsTheSecondWithOnlyItsOwnRecords) {
    TestWorld tw(EditorScene);
    SaveMapManager& manager = *SaveMapManager::Instance();
    SaveMapData& first = manager.SaveMap();
    // Heights become 7, 10 and 20, so the second save sorts to 4, 0, 1. The ids themselves repeat
    // because each save numbers from 0 again.
    tw.Object("Course/Egg").GetTransform().Position({0, 20, 0});
    SaveMapData& second = manager.SaveMap();

    EXPECT_NE(&first, &second);
    EXPECT_EQ(tw.world().FindObjectsOfType<SaveMapData>().size(), 2u);
    // Checked after the second save, to show that the earlier result is not reordered or extended
    // by it.
    EXPECT_EQ(Ids(first), (std::vector<int>{1, 4, 0}));
    EXPECT_EQ(Ids(second), (std::vector<int>{4, 0, 1}));
    EXPECT_EQ(second.EggCoinUniqueNumberList, (std::vector<int>{3, 1}));
    // Three and not six: the manager's own list holds only the records of the latest save.
    EXPECT_EQ(manager.SaveUnitDataList.size(), 3u);
}

TEST_F(SaveMapManagerTest, AStepGroundWithoutTheManagerWritesNothingWithOneLine) {
    TestWorld tw(
        R"({"objects": [{"name": "Ground", "components": [{"type": "StepGround", "UniqueID": 7}]}]})");
    // Called directly, with no manager in the scene. The unit has to report its id and return
    // instead of using a null instance.
    tw.Get<StepGround>("Ground").SaveData();
    const auto errors = TestWorld::Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("StepGround 7: no SaveMapManager"), std::string::npos) << errors[0];
}

// The streaming window takes a unit from the pools and places it from its record: whatever pose the
// template had, the unit stands where the editor's unit stood.
TEST_F(SaveMapManagerTest, APooledUnitPlacedFromARecordTakesItsPoseExactly) {
    TestWorld tw;
    // The template must be loaded before the scene that refers to it. Its scale and rotation
    // differ from the record's, so anything left over from it would show.
    tw.content().LoadFromText("Prefabs/Ground0", R"({"template": {"name": "Ground0", "scale": [3, 3, 3],
        "rotation": [10, 20, 30], "components": [{"type": "StepGround", "CanOnOffDecoration": true}]}})");
    // The manager stands off the origin and is turned, so a unit parented under it and placed in
    // local space would miss the record's world pose.
    tw.LoadScene(R"({"objects": [{"name": "Resources", "position": [100, 0, 0], "rotation": [0, 30, 0],
        "components": [{"type": "ResourceManager", "GO_StepGround": ["$Prefabs/Ground0"]}]}]})");
    // The cast gives null if the pool hands out something other than a StepGround, and the
    // assertion then ends the test before the pointer is used.
    auto* unit = dynamic_cast<StepGround*>(ResourceManager::Instance()->GetPool(eObjType::StepGround, 0));
    ASSERT_NE(unit, nullptr);

    StepGroundData record;
    record.UniqueID = 12;
    record.Position = {4, 50, -6};
    record.Euler = {0, 90, 0};
    record.Scale = {1, 2, 1};
    unit->InitPoolObj(record);

    EXPECT_EQ(unit->UniqueID, 12);
    EXPECT_EQ(unit->PrefabIndex, 0);
    EXPECT_TRUE(unit->CanOnOffDecoration) << "the template's own settings stay";
    ExpectNear(unit->GetTransform().Position(), record.Position);
    ExpectNear(unit->GetTransform().EulerAngles(), record.Euler);
    EXPECT_EQ(unit->GetTransform().LocalScale(), record.Scale);
}

} // namespace
