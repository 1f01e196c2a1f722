/*
 * Checks a manager that keeps gold in the save store and reads a dictionary of sample records from
 * a packaged store when it is created. The fixture points the save store at a temporary folder,
 * and each Start builds a new world from a one-object scene, which creates the manager. Two tests
 * switch the content root during Start to make that packaged read fail. The save folder stays the
 * same across starts within a test, which is what lets gold outlive a restart.
 */
#include "datakit/GameDataManager_Sample.h"
#include "datakit/Ombrix0/TableSampleAsset.h"
#include "datakit/RegisterDatakitTypes.h"
#include "engine/core/ProcessStatics.h"
#include "engine/storage/SaveStore.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <optional>

using eng::test::TestWorld;

namespace {

// The manager is a component of this scene, so building a world from the text is what creates it.
constexpr const char* Scene =
    R"({"objects": [{"name": "SampleData", "components": [{"type": "GameDataManager_Sample"}]}]})";

class SampleDataManagerTest : public ::testing::Test {
protected:
    // The directory is set before the first Start, so no test opens a store outside its temporary
    // folder.
    void SetUp() override {
        RegisterDatakitTypes(eng::TypeRegistry::Default());
        eng::SaveStore::SetDirectory(folder.Path());
    }
    // The order is world, process state, folder: the folder is a member and goes only after
    // TearDown has returned.
    void TearDown() override {
        world.reset();
        eng::ProcessStatics::ResetAll(); // closes the store before its folder goes
    }
    // A start of the game: a fresh process state, the store reopened, the manager created.
    GameDataManager_Sample& Start() {
        // This destroys the world the previous manager was created in, so a reference from an
        // earlier Start must not be used afterwards.
        world.reset();
        world.emplace(Scene);
        return *GameDataManager_Sample::Instance();
    }

    // Declared before world so that it is destroyed after it.
    eng::test::TempFolder folder;
    std::optional<TestWorld> world;
};

} // namespace

TEST_F(SampleDataManagerTest, GoldIsASaveEntryThatOutlivesARestart) {
    EXPECT_EQ(Start().Gold(), 0);
    GameDataManager_Sample::Instance()->Gold(120);
    EXPECT_EQ(GameDataManager_Sample::Instance()->Gold(), 120);
    EXPECT_EQ(eng::SaveStore::Default().Read("CurrGold", 0), 120);

    // A new world and a reopened store: the 120 can only come from what was saved.
    EXPECT_EQ(Start().Gold(), 120);
}

TEST_F(SampleDataManagerTest, ReadsThePackagedDictionaryOfTheSampleTable) {
    GameDataManager_Sample& manager = Start();
    ASSERT_TRUE(manager.SampleDataDict.has_value());

    // The packaged store holds the rows of the sample table asset, keyed by their ids.
    const auto* asset = world->content().Load<Ombrix0::TableSampleAsset>("DataKit/TableSample");
    ASSERT_NE(asset, nullptr);
    const auto& rows = *asset->GetDataArray();
    // Equal sizes and a hit for each row together rule out extra entries. A repeated id in the
    // rows would make the dictionary the smaller one.
    ASSERT_EQ(manager.SampleDataDict->size(), rows.size());
    for (const Ombrix0::TableSampleJson& row : rows) {
        const auto it = manager.SampleDataDict->find(row.SAMPLE_INDEX);
        ASSERT_NE(it, manager.SampleDataDict->end()) << row.SAMPLE_INDEX;
        EXPECT_EQ(it->second.GetDataID(), row.SAMPLE_INDEX);
        EXPECT_EQ(it->second.NICKNAME, row.NICKNAME);
        EXPECT_EQ(it->second.PRICE, row.PRICE);
    }
    EXPECT_FALSE(eng::SaveStore::Default().HasKey("Ombrix0.TableSample")) << "the save file is not read";
}

TEST_F(SampleDataManagerTest, AMissingPackagedStoreRaisesOutOfCreationAfterRegistering) {
    // The root is process-wide, so it is kept here and put back straight after Start; only the
    // creation of the manager sees the empty folder.
    const std::filesystem::path root = eng::Content::Root();
    eng::Content::SetRoot(folder.Path());
    GameDataManager_Sample& manager = Start();
    eng::Content::SetRoot(root);
    // The engine reports what a creation step raises and goes on.
    EXPECT_EQ(TestWorld::ErrorsContaining("file not found"), 1u);
    EXPECT_EQ(GameDataManager_Sample::Instance(), &manager) << "registered before the read";
    EXPECT_FALSE(manager.SampleDataDict.has_value());
}

TEST_F(SampleDataManagerTest, APackagedStoreWithoutTheEntryRaisesToo) {
    const std::filesystem::path packaged =
        folder / "content" / std::string(GameDataManager_Sample::PackagedStorePath);
    std::filesystem::create_directories(packaged.parent_path());
    // An unrelated entry makes the store exist, so the error must come from the missing key and
    // not from a missing file.
    eng::SaveStore::Open(packaged).Write("Other", 1);
    const std::filesystem::path root = eng::Content::Root();
    eng::Content::SetRoot(folder / "content");
    GameDataManager_Sample& manager = Start();
    eng::Content::SetRoot(root);
    // The logged error has to name the missing entry, and the dictionary stays without a value
    // rather than empty.
    EXPECT_EQ(TestWorld::ErrorsContaining("Ombrix0.TableSample"), 1u);
    EXPECT_FALSE(manager.SampleDataDict.has_value());
}

TEST(TableSample, CopiesItsSourceRow) {
    Ombrix0::TableSample sample;
    sample.Initialization({3, "Koko", 400});
    EXPECT_EQ(sample.GetDataID(), 3);
    EXPECT_EQ(sample.NICKNAME, "Koko");
    EXPECT_EQ(sample.PRICE, 400);
}
