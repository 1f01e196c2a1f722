/*
 * Drives the save manager against a store in a temporary folder and simulates a restart by
 * rebuilding the world. After a restart the manager is a new object, so what it returns can only
 * have come from the store. Some entries are loaded into Cached fields when the manager is
 * created; the others are read from the store at each access. Several tests therefore write to the
 * store directly, past the manager, to tell the two kinds apart or to prove that a refused change
 * wrote nothing.
 */
#include "game/save/GameDataManager.h"
#include "engine/core/ProcessStatics.h"
#include "engine/storage/SaveStore.h"
#include "game/save/RegisterGameSaveTypes.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using eng::SaveStore;
using eng::Vector3;
using eng::test::TestWorld;
using EggCoinDict = GameDataManager::EggCoinDict;
using UnlockDict = GameDataManager::UnlockDict;

namespace {

constexpr const char* Scene =
    R"({"objects": [{"name": "GameData", "components": [{"type": "GameDataManager"}]}]})";

class GameDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameSaveTypes(eng::TypeRegistry::Default());
        // Must precede Start: the manager loads its cached entries from the store as it is
        // created.
        SaveStore::SetDirectory(folder.Path());
        Start();
    }
    void TearDown() override {
        // The manager goes with its world before the statics are reset. The folder, a fixture
        // member, is destroyed only after TearDown returns, so it outlasts both.
        world.reset();
        eng::ProcessStatics::ResetAll(); // closes the store before its folder goes
    }

    // A start of the game: a fresh process state, the store reopened, the manager created.
    GameDataManager& Start() {
        // Destroys the earlier manager, so a reference taken before this call dangles afterwards.
        // Tests use the returned reference or call Manager() again.
        world.reset();
        world.emplace(Scene);
        return Manager();
    }
    GameDataManager& Manager() { return *GameDataManager::Instance(); }
    static SaveStore& Store() { return SaveStore::Default(); }

    eng::test::TempFolder folder;
    std::optional<TestWorld> world;
};

// Compares field by field so that a failure names the field. Exact float equality is intended: a
// record has to come back from the store unchanged.
void ExpectRecord(const GameDataManager::SaveGameData& a, const GameDataManager::SaveGameData& b) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.CurrPosition[i], b.CurrPosition[i]);
        EXPECT_EQ(a.CurrRotation[i], b.CurrRotation[i]);
    }
    EXPECT_EQ(a.CurrPlayTime, b.CurrPlayTime);
    EXPECT_EQ(a.CurrBestTime, b.CurrBestTime);
    EXPECT_EQ(a.CurrBestHeight, b.CurrBestHeight);
    EXPECT_EQ(a.CurrCloudHeight, b.CurrCloudHeight);
    EXPECT_EQ(a.IsFalling, b.IsFalling);
    EXPECT_EQ(a.CurrCollectEggCount, b.CurrCollectEggCount);
}

} // namespace

TEST_F(GameDataManagerTest, AFreshInstallationReadsEveryDefault) {
    GameDataManager& m = Manager();
    EXPECT_EQ(m.TierLevel(), 0);
    EXPECT_EQ(m.BestHeight(), 0);
    EXPECT_EQ(m.BestTime(), 0.0f);
    EXPECT_FALSE(m.BGMMute());
    EXPECT_FALSE(m.SFXMute());
    EXPECT_EQ(m.CameraSensitivity(), 0.5f);
    EXPECT_TRUE(m.DecorationActivity());
    EXPECT_EQ(m.CameraDistance(), 0.5f);
    EXPECT_TRUE(m.GetInGameEggCoin().empty());
    EXPECT_EQ(m.EggCoin(), 0);
    EXPECT_TRUE(m.IsFirstGameStart());
    EXPECT_EQ(m.LifeCount(), 0);
    EXPECT_EQ(m.SelectCharacterIdx(), 0);
    EXPECT_FALSE(m.IsLoadData());
    // The arguments after the two vectors are play time, best height, best time, cloud height,
    // falling and egg count, so a fresh record differs from zero only in its cloud height of -50.
    ExpectRecord(m.SaveData(), GameDataManager::SaveGameData({}, {}, 0, 0, 0, -50.0f, false, 0));
    EXPECT_EQ(m.CharacterUnlockDataDict(), (UnlockDict{{0, true}, {1, true}})) << "the first start locks all";
    EXPECT_EQ(m.GetUnlockCount(), 2);
    // A missing key is an ordinary read that gives the default; it must not be logged as an error.
    EXPECT_TRUE(TestWorld::Errors().empty());
}

TEST_F(GameDataManagerTest, EveryEntryIsWrittenAtOnceUnderItsKeyAndReadAfterARestart) {
    GameDataManager& m = Manager();
    // This record and the values set below differ from the defaults, so a write that got lost
    // would read back as the default and fail the test.
    const GameDataManager::SaveGameData record({1, 2, 3}, {0, 90, 0}, 61.5f, 12, 40.25f, 30.0f, false, 9);
    m.TierLevel(3);
    m.BestHeight(120);
    m.BestTime(95.5f);
    m.BGMMute(true);
    m.SFXMute(true);
    m.CameraSensitivity(0.8f);
    m.DecorationActivity(false);
    m.CameraDistance(0.25f);
    m.AddInGameEggCoin(17, true, true);
    m.EggCoin(345);
    // Needed for the unlock of character 4 below to survive: a start that still finds this flag
    // true locks all characters again except 0 and 1.
    m.IsFirstGameStart(false);
    m.LifeCount(1);
    m.SelectCharacterIdx(4);
    m.UnlockCharacter(4);
    m.SaveData(record);
    m.IsLoadData(true);
    // Saved data is found under these exact strings. Renaming a key in the manager would make
    // existing saves read as defaults.
    for (const char* key :
         {"TierLevel", "BestHeight", "BestTime", "BGMMute", "SFXMute", "CameraSensitivity",
          "DecorationActivity", "CameraDistance", "InGameEggCoinDict", "EggCoin", "IsFirstGameStart",
          "LifeCount", "SelectCharacterIdx", "CharacterUnlockDataDict", "SaveData", "IsLoadData"})
        EXPECT_TRUE(Store().HasKey(key)) << key;

    GameDataManager& again = Start();
    // The Cached fields are read directly, before any getter runs, to show that creating the
    // manager has already loaded them.
    EXPECT_EQ(again.CachedTierLevel, 3);
    EXPECT_EQ(again.CachedBestHeight, 120);
    EXPECT_EQ(again.CachedBestTime, 95.5f);
    EXPECT_TRUE(again.CachedBGMMute);
    EXPECT_TRUE(again.CachedSFXMute);
    EXPECT_EQ(again.CachedCameraSensitivity, 0.8f);
    EXPECT_FALSE(again.CachedDecorationActivity);
    EXPECT_EQ(again.CachedCameraDistance, 0.25f);
    EXPECT_EQ(again.CachedInGameEggCoinDict, (EggCoinDict{{17, {true, true}}}));
    EXPECT_EQ(again.CachedEggCoin, 345);
    // From here on the getters are used, because these entries are read from the store at each
    // call.
    EXPECT_FALSE(again.IsFirstGameStart());
    EXPECT_EQ(again.LifeCount(), 1);
    EXPECT_EQ(again.SelectCharacterIdx(), 4);
    EXPECT_EQ(again.CharacterUnlockDataDict(), (UnlockDict{{0, true}, {1, true}, {4, true}}))
        << "no lock at a later start";
    ExpectRecord(again.SaveData(), record);
    EXPECT_TRUE(again.IsLoadData());
}

// What another writer puts in the store is seen by the next read of a per-access entry at once.
TEST_F(GameDataManagerTest, PerAccessEntriesAreNeverCached) {
    GameDataManager& m = Manager();
    struct Case {
        const char* key;
        std::function<void()> write;
        std::function<bool()> seen;
    };
    // Each write goes past the manager and stores something other than the current value, so a
    // copy held in the manager would give itself away by returning the old one.
    const std::vector<Case> cases = {
        {"IsFirstGameStart", [] { Store().Write("IsFirstGameStart", false); },
         [&] { return !m.IsFirstGameStart(); }},
        {"LifeCount", [] { Store().Write("LifeCount", 1); }, [&] { return m.LifeCount() == 1; }},
        {"SelectCharacterIdx", [] { Store().Write("SelectCharacterIdx", 5); },
         [&] { return m.SelectCharacterIdx() == 5; }},
        {"CharacterUnlockDataDict",
         [] {
             // Leaves out index 0, which the first start had unlocked. The check thus also shows
             // that the stored table is taken whole and not merged with an earlier one.
             Store().Write("CharacterUnlockDataDict", UnlockDict{{6, true}});
         },
         [&] { return m.GetIsUnlock(6) && !m.GetIsUnlock(0); }},
        {"SaveData",
         [] { Store().Write("SaveData", GameDataManager::SaveGameData({}, {}, 0, 0, 0, 0, false, 33)); },
         [&] { return m.SaveData().CurrCollectEggCount == 33; }},
        {"IsLoadData", [] { Store().Write("IsLoadData", true); }, [&] { return m.IsLoadData(); }},
    };
    for (const Case& c : cases) {
        c.write();
        EXPECT_TRUE(c.seen()) << c.key;
    }
}

TEST_F(GameDataManagerTest, TheRunRecordKeepsItsConstructorsOrderAndItsOtherFieldsOnARecordOnlySave) {
    GameDataManager& m = Manager();
    // Swapping the fourth and fifth arguments would still compile, since int and float convert
    // into each other; the distinct values 7 and 8.5 expose it.
    const GameDataManager::SaveGameData saved({4, 50, -2}, {0, 180, 0}, 10.0f, 7, 8.5f, 22.0f, true, 13);
    EXPECT_EQ(saved.CurrBestHeight, 7) << "height comes before time in the constructor";
    EXPECT_EQ(saved.CurrBestTime, 8.5f);
    m.SaveData(saved);

    // Takes play time, best height and best time, in the constructor's order, and merges them into
    // the stored record. Position, rotation, cloud height, falling flag and egg count have to stay
    // as saved above.
    m.SaveRecordOnly(99.0f, 31, 77.5f);
    GameDataManager::SaveGameData expected = saved;
    expected.CurrPlayTime = 99.0f;
    expected.CurrBestHeight = 31;
    expected.CurrBestTime = 77.5f;
    ExpectRecord(Start().SaveData(), expected);
}

TEST_F(GameDataManagerTest, InitSaveDataStartsAFreshRunInTheStore) {
    GameDataManager& m = Manager();
    // The four entries that the reset covers are first moved off their defaults: the record, the
    // load flag, the life and the egg layout.
    m.SaveData(GameDataManager::SaveGameData({1, 1, 1}, {}, 5, 5, 5, 5, false, 5));
    m.IsLoadData(true);
    m.LifeCount(1);
    m.AddInGameEggCoin(3, true, false);
    m.InitSaveData();

    // The restart shows that the reset reached the store and did not just clear the manager's
    // memory.
    GameDataManager& again = Start();
    ExpectRecord(again.SaveData(), GameDataManager::DefaultSaveGameData());
    EXPECT_EQ(again.SaveData().CurrCloudHeight, -50.0f);
    EXPECT_FALSE(again.IsLoadData());
    EXPECT_EQ(again.LifeCount(), 0);
    EXPECT_TRUE(again.GetInGameEggCoin().empty());
}

TEST_F(GameDataManagerTest, TheUnlockTable) {
    GameDataManager& m = Manager();
    EXPECT_FALSE(m.GetIsUnlock(5)) << "an absent index is locked";
    m.UnlockCharacter(5);
    EXPECT_TRUE(m.GetIsUnlock(5));
    EXPECT_EQ(m.GetUnlockCount(), 3);
    // The setter replaces the whole table: index 5, unlocked above, is gone, and of the three
    // entries left only 0 and 1 are true, hence the count of 2.
    m.CharacterUnlockDataDict(UnlockDict{{0, true}, {1, true}, {2, false}});
    EXPECT_FALSE(m.GetIsUnlock(2));
    EXPECT_EQ(m.GetUnlockCount(), 2) << "a locked entry does not count";
    m.UnlockAllCharacter();
    EXPECT_EQ(m.GetUnlockCount(), 7);
    m.LockAllCharacter();
    EXPECT_EQ(m.CharacterUnlockDataDict(), (UnlockDict{{0, true}, {1, true}}));

    // The first-start flag is still true here, so the restart drops character 3 and leaves the two
    // that are unlocked by default.
    m.UnlockCharacter(3);
    EXPECT_EQ(Start().GetUnlockCount(), 2) << "every start before the intro was watched locks all again";
    // The restart has destroyed the manager behind m, so the rest of the test asks for the current
    // one.
    Manager().IsFirstGameStart(false);
    Manager().UnlockCharacter(3);
    EXPECT_TRUE(Start().GetIsUnlock(3));
}

TEST_F(GameDataManagerTest, TheEggLayout) {
    GameDataManager& m = Manager();
    m.AddInGameEggCoin(10, true, false);
    m.AddInGameEggCoin(20, true, true);
    EXPECT_TRUE(m.EggCoinDictContainKey(20));
    EXPECT_FALSE(m.EggCoinDictContainKey(30));
    // Set changes an id that the layout already holds, while Add inserts a new one; neither does
    // the other's work, as the calls with ids 30 and 20 below show.
    m.SetInGameEggCoin(10, false, false);
    EXPECT_EQ(Start().GetInGameEggCoin(), (EggCoinDict{{10, {false, false}}, {20, {true, true}}}));

    // The store is given another layout behind the manager's back: a step that writes would replace it.
    const EggCoinDict behind{{99, {true, true}}};
    Store().Write("InGameEggCoinDict", behind);
    // The manager loaded its layout before the direct write, so it still holds ids 10 and 20 and
    // knows neither 30 nor 99.
    Manager().SetInGameEggCoin(30, true, true);
    EXPECT_EQ(Store().Read("InGameEggCoinDict", EggCoinDict{}), behind) << "an absent id writes nothing";
    EXPECT_FALSE(Manager().EggCoinDictContainKey(30));

    Manager().AddInGameEggCoin(20, false, false);
    EXPECT_EQ(TestWorld::ErrorsContaining("the egg layout already holds the id 20"), 1u);
    EXPECT_EQ(Manager().GetInGameEggCoin().at(20), (std::pair{true, true})) << "the rolled egg stays";
    EXPECT_EQ(Store().Read("InGameEggCoinDict", EggCoinDict{}), behind) << "a repeated id writes nothing";

    // The 2 counts the cached ids 10 and 20; the store holds a single entry at this point.
    Manager().PrintEggCount();
    EXPECT_EQ(TestWorld::Infos().back(), "2");
    Manager().InitEggCoinSetting();
    EXPECT_TRUE(Manager().GetInGameEggCoin().empty());
    // The non-empty layout is passed as the default, so an empty result proves that an empty
    // layout was written and not that the key was removed.
    EXPECT_TRUE(Store().Read("InGameEggCoinDict", behind).empty());
}

TEST_F(GameDataManagerTest, ASavedValueOfAnotherTypeReadsTheDefaultAndStaysSaved) {
    // Text under a key that the manager reads as an int, written before the restart so that the
    // load on creation meets it.
    Store().Write("BestHeight", "tall");
    GameDataManager& m = Start();
    EXPECT_EQ(m.CachedBestHeight, 0);
    EXPECT_EQ(TestWorld::ErrorsContaining("\"BestHeight\" holds a value of another type"), 1u);
    EXPECT_EQ(Store().Read("BestHeight", ""), "tall") << "kept until the game writes the key";
    // The setter replaces the text with a number, after which the entry loads normally again.
    m.BestHeight(5);
    EXPECT_EQ(Start().CachedBestHeight, 5);
}
