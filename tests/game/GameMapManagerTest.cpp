#include "game/map/GameMapManager.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Time.h"
#include "game/map/SaveMapData.h"
#include "game/map/StepGround.h"
#include "tests/game/MapTestScene.h"

#include <algorithm>
#include <limits>

using namespace maptest;
using eng::test::TestWorld;

namespace {

class GameMapManagerTest : public MapTest {
protected:
    // Every unit of the window is switched on and stands at its record's height; every unit given back
    // is switched off.
    void ExpectUnitsPlaced() {
        for (const eng::Ref<MapUnit>& unit : Map().CurrUsingGround) {
            ASSERT_TRUE(unit);
            EXPECT_TRUE(unit->GetGameObject().ActiveSelf()) << unit->UniqueID;
            const StepGroundData& record = Map().StepGroundDataList[static_cast<std::size_t>(unit->UniqueID)];
            EXPECT_EQ(unit->GetTransform().Position().y, record.Position.y);
        }
        for (const auto& [index, queue] : ResourceManager::Instance()->ObjectPoolDict["StepGround"])
            for (const eng::Ref<GameUnit>& unit : queue)
                EXPECT_FALSE(unit->GetGameObject().ActiveSelf());
    }
};

// Records every 10 units from 0 to 200; each step moves the player and checks the window that follows.
TEST_F(GameMapManagerTest, TheWindowFollowsThePlayerUpAndDown) {
    Start(Ladder(200));
    struct Case {
        float y;
        int bottom, top; // the window's records, or bottom > top for an empty window
    };
    const Case cases[] = {
        {5, 0, 6},                                        // the first update: 60 is 55 away, 70 is 65 away
        {50, 0, 11},                                      // 110 is exactly 60 away and stays
        {100, 4, 16},                                     // 40 is exactly 60 away and stays
        {200, 14, 20},                                    // the top of the course
        {20, 0, 8},                                       // a long fall
        {-100, 1, 0},                                     // below the course
        {300, 1, 0},                                      // far above it
        {190, 13, 20},                                    // back down into it from above
        {100, 4, 16},                                     // and down again
        {101, 5, 16},                                     // a small step up gives back one unit
        {100.5f, 5, 16},                                  // a smaller step down changes nothing
        {std::numeric_limits<float>::quiet_NaN(), 5, 16}, // a player height that is not a number
    };
    std::size_t largestWindow = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        MoveTo(c.y);
        EXPECT_EQ(Window(), c.bottom <= c.top ? Range(c.bottom, c.top) : std::vector<int>{});
        if (c.bottom <= c.top) {
            EXPECT_EQ(Map().BottomGroundIndex, c.bottom);
            EXPECT_EQ(Map().TopGroundIndex, c.top);
        }
        ExpectUnitsPlaced();
        largestWindow = std::max(largestWindow, Map().CurrUsingGround.size());
    }
    EXPECT_EQ(Copies(), largestWindow) << "units leaving the window are reused by the records joining it";
    EXPECT_TRUE(TestWorld::Errors().empty());
}

TEST_F(GameMapManagerTest, AStillPlayerChangesNothingAndATimeScaleOfZeroFreezesTheWindow) {
    Start(Ladder(200));
    MoveTo(5);
    MoveTo(5);
    EXPECT_EQ(Window(), Range(0, 6));

    eng::Time::TimeScale(0.0f);
    Player().Position({0, 100, 0});
    world->StepFrames(120);
    EXPECT_EQ(Window(), Range(0, 6)) << "the routine waits in game time";
    eng::Time::TimeScale(1.0f);
    world->StepFrames(30);
    EXPECT_EQ(Window(), Range(4, 16));
}

TEST_F(GameMapManagerTest, TheDevelopmentKeyStartsOneMoreRoutineAtEachPress) {
    GameMapManager& map = Start(Ladder(200));
    MoveTo(5);
    auto routines = [&] { return world->world().Routines().CountOf(map.Handle()); };
    EXPECT_EQ(routines(), 1u);
    for (int press = 1; press <= 2; ++press) {
        world->world().GetInput().KeyDown(eng::KeyCode::K);
        world->StepFrames(1);
        world->world().GetInput().KeyUp(eng::KeyCode::K);
        world->StepFrames(1);
    }
    EXPECT_EQ(routines(), 3u);

    // A new copy moves the window at once, without waiting for the others' next turn.
    Player().Position({0, 100, 0});
    world->world().GetInput().KeyDown(eng::KeyCode::K);
    world->StepFrames(1);
    EXPECT_EQ(Window(), Range(4, 16));
    EXPECT_EQ(routines(), 4u);
}

TEST_F(GameMapManagerTest, WithoutMapDataOrAPlayerTheRoutineDoesNothing) {
    // Content without the game's committed map data.
    const std::filesystem::path root = eng::Content::Root();
    eng::Content::SetRoot(folder.Path());
    GameMapManager& map = Start(std::nullopt);
    eng::Content::SetRoot(root);
    EXPECT_EQ(eng::Log::CountContaining("저장된 맵이 없습니다.", eng::LogLevel::Info), 1u);
    map.PlayerTrans = {};
    world->StepFrames(30); // no player yet
    map.SetPlayerTransform(Player());
    MoveTo(5);
    EXPECT_TRUE(map.StepGroundDataList.empty());
    EXPECT_TRUE(Window().empty());
    EXPECT_EQ(map.TopGroundIndex, 0);
    EXPECT_EQ(map.BottomGroundIndex, 0);
    EXPECT_TRUE(TestWorld::Errors().empty());
}

TEST_F(GameMapManagerTest, InitGivesTheWindowsUnitsBackToThePools) {
    GameMapManager& map = Start(Ladder(200));
    MoveTo(100);
    const std::size_t copies = Copies();
    ASSERT_EQ(copies, 13u);

    map.Init();
    EXPECT_TRUE(Window().empty());
    EXPECT_EQ(map.LastPlayerPos_Y, -1000.0f);
    EXPECT_TRUE(world->Object("BaseCamp").ActiveSelf());
    std::size_t queued = 0;
    for (const auto& [index, queue] : ResourceManager::Instance()->ObjectPoolDict["StepGround"])
        queued += queue.size();
    EXPECT_EQ(queued, copies);

    // The next update builds the window again from the same copies.
    MoveTo(100);
    EXPECT_EQ(Window(), Range(4, 16));
    EXPECT_EQ(Copies(), copies);
}

TEST_F(GameMapManagerTest, DecorationsFollowTheSwitchAndTheSavedSetting) {
    std::vector<Record> records = Ladder(100);
    for (std::size_t i = 1; i < records.size(); i += 2)
        records[i].prefab = Deco;
    GameMapManager& map = Start(records);
    MoveTo(5); // records 0 to 6; 1, 3, 5 are decorations
    auto shown = [&](int id) {
        for (const eng::Ref<MapUnit>& unit : map.CurrUsingGround)
            if (unit->UniqueID == id)
                return unit->GetGameObject().ActiveSelf();
        ADD_FAILURE() << id << " is not in the window";
        return false;
    };
    eng::GameObject& grass = world->Object("BaseCamp/Grass");

    map.SetActiveDecoration(false);
    EXPECT_FALSE(grass.ActiveSelf());
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(shown(5));
    EXPECT_TRUE(shown(4));

    // Units joining later follow the saved setting, not the last switch.
    GameDataManager::Instance()->DecorationActivity(false);
    MoveTo(40); // joins 7 to 10
    EXPECT_FALSE(shown(7));
    EXPECT_FALSE(shown(9));
    EXPECT_TRUE(shown(8));
    GameDataManager::Instance()->DecorationActivity(true);
    map.SetActiveDecoration(true);
    EXPECT_TRUE(grass.ActiveSelf());
    EXPECT_TRUE(shown(7));
    EXPECT_TRUE(shown(1));
}

TEST_F(GameMapManagerTest, TheDecorationSwitchDoesNothingInTheMapEditor) {
    std::vector<Record> records = Ladder(50);
    records[1].prefab = Deco;
    GameMapManager& map = Start(records, {.gameManager = true, .mapEditor = true});
    MoveTo(5);
    map.SetActiveDecoration(false);
    EXPECT_TRUE(world->Object("BaseCamp/Grass").ActiveSelf());
    EXPECT_TRUE(map.CurrUsingGround[1]->GetGameObject().ActiveSelf());
}

// A missing pool manager or a template that hands out no unit costs a line, never the window's order:
// the record keeps its place as an empty entry and leaves the window in turn.
TEST_F(GameMapManagerTest, RecordsWithoutAUnitKeepTheirPlaceInTheWindow) {
    {
        SCOPED_TRACE("no pools");
        GameMapManager& map = Start(Ladder(200), {.pools = false});
        MoveTo(5);
        MoveTo(100);
        EXPECT_EQ(Window(), std::vector<int>(13, -1));
        EXPECT_EQ(map.BottomGroundIndex, 4);
        EXPECT_EQ(map.TopGroundIndex, 16);
        EXPECT_EQ(TestWorld::ErrorsContaining("no ResourceManager"), 1u);
    }
    {
        SCOPED_TRACE("a template that breaks the pools' rules");
        std::vector<Record> records = Ladder(200);
        GameMapManager& map = Start(records);
        ResourceManager::Instance()->GO_StepGround[Deco] = ResourceManager::Instance()->GO_StepGround[Ground];
        map.StepGroundDataList[3].PrefabIndex = Deco; // its template's PrefabIndex says 0
        MoveTo(5);
        std::vector<int> expected = Range(0, 6);
        expected[3] = -1;
        EXPECT_EQ(Window(), expected);
        EXPECT_EQ(TestWorld::ErrorsContaining("would be filed elsewhere"), 1u);
        MoveTo(100);
        EXPECT_EQ(Window(), Range(4, 16));
    }
}

// Bad map data: each bad record costs one line naming it and is left out; the rest is the course.
TEST_F(GameMapManagerTest, BadRecordsAreLeftOutAndTheRestKept) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float Inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::vector<StepGroundData> records; // UniqueID = position in the list
        std::vector<int> kept;
        const char* error;
    };
    auto at = [](float y, int prefab = 0, eng::Vector3 euler = {}, eng::Vector3 scale = eng::Vector3::One()) {
        StepGroundData r;
        r.Position = {0, y, 0};
        r.PrefabIndex = prefab;
        r.Euler = euler;
        r.Scale = scale;
        return r;
    };
    const Case cases[] = {
        {"template out of range", {at(0), at(10, 3), at(20, -1), at(30)}, {0, 3}, "names template"},
        {"pose not a number",
         {at(0), at(NaN), at(10, 0, {0, Inf, 0}), at(20, 0, {}, {1, NaN, 1}), at(30)},
         {0, 4},
         "not a number"},
        {"one record too low", {at(0), at(10), at(5), at(20)}, {0, 1, 3}, "out of height order"},
        {"one record too high",
         {at(0), at(500), at(10), at(20), at(30)},
         {0, 2, 3, 4},
         "out of height order"},
        {"equal heights are in order", {at(0), at(10), at(10), at(20)}, {0, 1, 2, 3}, nullptr},
    };
    GameMapManager& map = Start(std::vector<Record>{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Log::ClearEntries();
        SaveMapData& data = world->world().CreateObject("Data").AddComponent<SaveMapData>();
        for (std::size_t i = 0; i < c.records.size(); ++i) {
            data.StepGroundDataList.push_back(c.records[i]);
            data.StepGroundDataList.back().UniqueID = static_cast<int>(i);
        }
        data.EggCoinUniqueNumberList = {4, 2};
        map.TakeMapData(data, 3);
        std::vector<int> kept;
        for (const StepGroundData& r : map.StepGroundDataList)
            kept.push_back(r.UniqueID);
        EXPECT_EQ(kept, c.kept);
        const std::size_t left = c.records.size() - c.kept.size();
        EXPECT_EQ(TestWorld::Errors().size(), left);
        if (c.error) {
            EXPECT_EQ(TestWorld::ErrorsContaining(c.error), left);
        }
        for (std::size_t i = 0; i < c.records.size(); ++i) {
            if (std::find(c.kept.begin(), c.kept.end(), static_cast<int>(i)) == c.kept.end()) {
                EXPECT_EQ(TestWorld::ErrorsContaining(fmt::format("map record {} (UniqueID {})", i, i)), 1u);
            }
        }
        EXPECT_EQ(map.EggCoinUniqueNumberList, (std::vector<int>{4, 2}));
    }
}

// Pools without any map-unit template cannot place the course: one line for the scene, not one per record.
TEST_F(GameMapManagerTest, PoolsWithoutTemplatesCostOneLine) {
    StartScene(R"({"name": "Resources", "components": [{"type": "ResourceManager"}]},
        {"name": "Map", "components": [{"type": "GameMapManager"}]})",
               Ladder(200));
    GameMapManager& map = *GameMapManager::Instance();
    EXPECT_TRUE(map.StepGroundDataList.empty());
    EXPECT_EQ(TestWorld::Errors().size(), 1u);
    EXPECT_EQ(TestWorld::ErrorsContaining("no GO_StepGround templates; the course of 21 records"), 1u);
}

// The same through the packaged map data: the pools' template count is checked at load.
TEST_F(GameMapManagerTest, TheLoadLeavesOutARecordNamingATemplateThePoolsLack) {
    GameMapManager& map = Start(std::vector<Record>{{0}, {10, 7}, {20}});
    ASSERT_EQ(map.StepGroundDataList.size(), 2u);
    EXPECT_EQ(TestWorld::ErrorsContaining("map record 1 (UniqueID 1) names template 7"), 1u);
    MoveTo(5);
    EXPECT_EQ(Window(), (std::vector<int>{0, 2}));
}

} // namespace

namespace {

class StepGroundTest : public MapTest {};

// The development point of a map unit: the player is moved there when the game manager has a player
// and the point is set; otherwise nothing happens.
TEST_F(StepGroundTest, SetPlayerPositionMovesThePlayerToTheUnitsPoint) {
    struct Case {
        const char* what;
        bool gameManager, player, point;
        eng::Vector3 expected;
    };
    const Case cases[] = {
        {"all there", true, true, true, {4, 20, -3}},
        {"no point", true, true, false, {0, 1, 0}},
        {"no player", true, false, true, {0, 1, 0}},
        {"no game manager", false, true, true, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string objects =
            c.gameManager ? R"({"name": "Game", "components": [{"type": "GameManager"}]},)" : "";
        objects += fmt::format(R"({{"name": "Unit", "position": [4, 18, -3], "components": [
                {{"type": "StepGround"{}}}], "children": [{{"name": "Point", "position": [0, 2, 0]}}]}},
            {{"name": "Hero", "position": [0, 1, 0], "components": [{{"type": "ThirdPersonController"}}]}})",
                               c.point ? R"(, "SetPlayerTrans": "@Unit/Point#Transform")" : "");
        StartScene(objects);
        if (c.gameManager && c.player)
            GameManager::Instance()->PlayerController = &world->Get<ThirdPersonController>("Hero");
        world->Get<StepGround>("Unit").SetPlayerPosition();
        EXPECT_EQ(world->Object("Hero").GetTransform().Position(), c.expected);
    }
}

} // namespace
