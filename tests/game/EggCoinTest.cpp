#include "game/map/EggCoin.h"
#include "engine/physics/CharacterController.h"
#include "game/player/ThirdPersonController.h"
#include "tests/game/MapTestScene.h"

#include <functional>

using namespace maptest;
using eng::test::TestWorld;
using Layout = GameDataManager::EggCoinDict;

namespace {

// Draws handed out in order; running out is a failure of the test.
struct Draws {
    std::vector<int> values;
    std::size_t used = 0;
    std::function<int()> Source() {
        return [this] {
            if (used < values.size())
                return values[used++];
            ADD_FAILURE() << "more draws than the case gives";
            return 99;
        };
    }
};

class EggLayoutTest : public MapTest {
protected:
    const Layout& Rolled() { return GameDataManager::Instance()->GetInGameEggCoin(); }
};

// Ten egg numbers 10 to 19 at positions 0 to 9, the default chances: 30 percent at first and after an
// egg, 10 points more after each empty position, 3 positions passed over after an egg, 5 percent golden.
TEST_F(EggLayoutTest, DrawSequencesGiveTheirLayouts) {
    struct Case {
        const char* what;
        std::vector<int> numbers;
        std::vector<int> draws; // r1, r2 for each visited position
        Layout layout;
        std::size_t errors = 0;
    };
    const std::vector<int> ten{10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    const Case cases[] = {
        {"an empty position raises the chance; 4 is golden, 5 is not",
         ten,
         {50, 0, 35, 3, 29, 5, 99, 0},
         {{11, {true, true}}, {15, {true, false}}}},
        {"seven empty positions make the eighth sure", ten, std::vector<int>(16, 99), {{17, {true, false}}}},
        {"every visited position holds a golden egg",
         ten,
         std::vector<int>(6, 0),
         {{10, {true, true}}, {14, {true, true}}, {18, {true, true}}}},
        {"no egg numbers", {}, {}, {}},
        {"a number listed twice gets one egg",
         {3, 1, 2, 4, 3},
         std::vector<int>(4, 0),
         {{3, {true, true}}},
         1},
    };
    GameMapManager& map = Start(std::vector<Record>{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Log::ClearEntries();
        GameDataManager::Instance()->AddInGameEggCoin(99, true, false); // a previous run's layout
        map.EggCoinUniqueNumberList = c.numbers;
        Draws draws{c.draws};
        map.SettingEggCoin(draws.Source());
        EXPECT_EQ(Rolled(), c.layout);
        EXPECT_EQ(draws.used, c.draws.size()) << "two draws at every visited position, none elsewhere";
        EXPECT_EQ(TestWorld::Errors().size(), c.errors);
        EXPECT_EQ(TestWorld::Infos().back(), std::to_string(c.layout.size())) << "the egg count is logged";
    }
    // The layout is saved: a new start of the game reads it back.
    const Layout saved = Rolled();
    Start(std::vector<Record>{});
    EXPECT_EQ(Rolled(), saved);
}

TEST_F(EggLayoutTest, ThePlayersOwnChancesWinOverTheDefaults) {
    StartScene(R"({"name": "GameData", "components": [{"type": "GameDataManager"}]},
        {"name": "Game", "components": [{"type": "GameManager"}]},
        {"name": "Map", "components": [{"type": "GameMapManager"}]},
        {"name": "Hero", "components": [{"type": "ThirdPersonController", "EggSpawnPercent_Default": 100,
            "EggSpawnIntervalCount": 0, "GoldenEggPercent": 0}]})",
               std::vector<Record>{});
    GameManager::Instance()->PlayerController = &world->Get<ThirdPersonController>("Hero");
    GameMapManager& map = *GameMapManager::Instance();
    map.EggCoinUniqueNumberList = {1, 2, 3};
    Draws draws{std::vector<int>(6, 0)};
    map.SettingEggCoin(draws.Source());
    EXPECT_EQ(Rolled(), (Layout{{1, {true, false}}, {2, {true, false}}, {3, {true, false}}}));
}

TEST_F(EggLayoutTest, WithoutTheSaveDataThereIsNoRollAndNoCrash) {
    GameMapManager& map = Start(std::vector<Record>{}, {.gameData = false});
    map.EggCoinUniqueNumberList = {1, 2, 3};
    map.SettingEggCoin();
    EXPECT_EQ(TestWorld::ErrorsContaining("no GameDataManager"), 1u);
}

// Egg units of the window: records 1, 3 and 5 of a ladder are eggs.
class EggCoinTest : public MapTest {
protected:
    GameMapManager& StartCourse() {
        std::vector<Record> records = Ladder(100);
        for (int i : {1, 3, 5})
            records[static_cast<std::size_t>(i)].prefab = Egg;
        GameMapManager& map = Start(records, {.gameManager = true});
        return map;
    }
    EggCoin& EggOf(int id) {
        for (const eng::Ref<MapUnit>& unit : Map().CurrUsingGround)
            if (unit->UniqueID == id)
                return *unit->GetComponent<EggCoin>();
        throw std::logic_error("no such egg in the window");
    }
    // The state as the eggs read it, without the game manager's own work of entering it.
    static void Playing() { GameManager::Instance()->State = eGameState::Playing; }
    static GameDataManager& Data() { return *GameDataManager::Instance(); }
};

TEST_F(EggCoinTest, TheLayoutShowsEachEggNormalGoldenOrNotAtAll) {
    GameMapManager& map = StartCourse();
    Playing();
    Data().AddInGameEggCoin(1, true, false);
    Data().AddInGameEggCoin(3, true, true);
    Data().AddInGameEggCoin(5, false, false);
    MoveTo(5);
    struct Case {
        int id;
        bool shown;
        int eggs;
        eng::Color color;
    };
    for (const Case& c :
         {Case{1, true, 1, {1, 1, 1}}, Case{3, true, 5, {1, 0.8f, 0}}, Case{5, false, 1, {}}}) {
        SCOPED_TRACE(c.id);
        EggCoin& egg = EggOf(c.id);
        EXPECT_EQ(egg.GetGameObject().ActiveSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(egg.GiveEggCount, c.eggs);
            EXPECT_EQ(egg.MyRenderer->Color, c.color);
        }
    }
    // A new roll refreshes the window's eggs at once.
    Draws none{std::vector<int>(6, 99)};
    map.EggCoinUniqueNumberList = {1, 3, 5};
    map.SettingEggCoin(none.Source());
    EXPECT_FALSE(EggOf(1).GetGameObject().ActiveSelf()) << "an egg without an entry is hidden";
    EXPECT_FALSE(EggOf(3).GetGameObject().ActiveSelf());
}

TEST_F(EggCoinTest, OnTheTitleScreenEggsHideThemselvesUntilTheRunStarts) {
    GameMapManager& map = StartCourse();
    Data().AddInGameEggCoin(1, true, false);
    MoveTo(5);
    EXPECT_FALSE(EggOf(1).GetGameObject().ActiveSelf());
    Playing();
    map.UpdateEggCoinActivate();
    EXPECT_TRUE(EggOf(1).GetGameObject().ActiveSelf());
}

// Pickups, with eggs placed in the scene and a player moved into them by its character controller.
class EggPickupTest : public MapTest {
protected:
    void StartPickup(bool pools = true) {
        std::string objects = R"({"name": "GameData", "components": [{"type": "GameDataManager"}]},
            {"name": "Game", "components": [{"type": "GameManager"}]},)";
        if (pools)
            objects += Pools;
        objects += R"({"name": "Egg", "tag": "EggCoin", "position": [0, 1, 3], "components": [
                {"type": "StepGround", "UniqueID": 7}, {"type": "EggCoin", "Unit": "@Egg#StepGround"},
                {"type": "SphereCollider", "Radius": 0.5, "IsTrigger": true}]},
            {"name": "Stranger", "position": [0, 1, -3],
             "components": [{"type": "CharacterController", "Radius": 0.3, "Height": 1.2}]},
            {"name": "Player", "tag": "Player", "position": [0, 1, 0], "components": [
                {"type": "CharacterController", "Radius": 0.3, "Height": 1.2},
                {"type": "ThirdPersonController"}]})";
        StartScene(objects);
        GameManager::Instance()->State = eGameState::Playing;
        GameDataManager::Instance()->AddInGameEggCoin(7, true, true);
        world->Object("Egg").SetActive(false);
        world->Object("Egg").SetActive(true); // shown by its entry, golden
    }
    // Walks a body from where it stands to z over 20 frames.
    void Walk(std::string_view who, float z) {
        auto& body = world->Get<eng::CharacterController>(who);
        const float step = (z - body.GetTransform().Position().z) / 20.0f;
        for (int i = 0; i < 20; ++i) {
            body.Move({0, 0, step});
            world->StepFrames(1);
        }
    }
    static int Eggs() { return GameManager::Instance()->CurrCollectEggCount; }
    static const Layout& Entries() { return GameDataManager::Instance()->GetInGameEggCoin(); }
    std::vector<GameUnit*> ShownEffects() {
        std::vector<GameUnit*> shown;
        for (const eng::Ref<GameUnit>& fx : ResourceManager::Instance()->CurrUseFX_GetItem)
            if (fx->GetGameObject().ActiveSelf())
                shown.push_back(fx.Get());
        return shown;
    }
};

TEST_F(EggPickupTest, TouchingAnEggCollectsItOnceWithTheEffectWhereItWas) {
    StartPickup();
    eng::GameObject& egg = world->Object("Egg");
    Walk("Stranger", 3);
    EXPECT_TRUE(egg.ActiveSelf()) << "only the player collects";
    EXPECT_EQ(Eggs(), 0);

    Walk("Player", 3);
    EXPECT_FALSE(egg.ActiveSelf());
    EXPECT_EQ(Eggs(), 5) << "a golden egg";
    EXPECT_EQ(Entries().at(7), (std::pair{false, false}));
    const std::vector<GameUnit*> effects = ShownEffects();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->GetTransform().Position(), (eng::Vector3{0, 1, 3}));

    // Shown again (as when its unit comes back into the window), it stays collected.
    Walk("Player", 0);
    egg.SetActive(true);
    EXPECT_FALSE(egg.ActiveSelf());
    Walk("Player", 3);
    EXPECT_EQ(Eggs(), 5);
}

// Two player bodies reach the egg in the same physics step: the first contact collects the egg and
// switches it off, and the second finds nothing.
TEST_F(EggPickupTest, TwoContactsInOneDispatchCollectOnce) {
    StartPickup();
    world->Object("Stranger").Tag("Player");
    auto& player = world->Get<eng::CharacterController>("Player");
    auto& other = world->Get<eng::CharacterController>("Stranger");
    other.GetGameObject().AddComponent<ThirdPersonController>();
    for (int i = 0; i < 20; ++i) {
        player.Move({0, 0, 3.0f / 20});
        other.Move({0, 0, 6.0f / 20});
        world->StepFrames(1);
    }
    EXPECT_EQ(Eggs(), 5);
    EXPECT_EQ(ShownEffects().size(), 1u);
}

// An egg whose entry was collected by something else in the same dispatch is not counted again.
TEST_F(EggPickupTest, AnEggAlreadyCollectedInItsLayoutIsNotCountedAgain) {
    StartPickup();
    GameDataManager::Instance()->SetInGameEggCoin(7, false, false);
    Walk("Player", 3);
    EXPECT_EQ(Eggs(), 0);
}

TEST_F(EggPickupTest, WithoutThePoolsAnEggStillCounts) {
    StartPickup(false);
    Walk("Player", 3);
    EXPECT_EQ(Eggs(), 5);
    EXPECT_FALSE(world->Object("Egg").ActiveSelf());
    EXPECT_EQ(TestWorld::ErrorsContaining("ResourceManager"), 0u);
}

} // namespace
