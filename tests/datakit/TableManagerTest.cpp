/*
 * Checks table managers that build records from rows, keep them in source order in a list and by
 * id in a dictionary, and report misuse as GeneralError text. TableSampleManager goes through the
 * unfilled, empty, duplicate and reloaded table, while HeroManager adds search by property name
 * and a replaced registering step. Finding a record by id needs an Initialization call first.
 */
#include "datakit/Ombrix0/TableSampleManager.h"
#include "datakit/OmbrixKit/AbstractDataManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <typeinfo>

using Ombrix0::TableSampleJson;
using Ombrix0::TableSampleManager;
using OmbrixKit::GeneralError;

namespace {

// Gives the text of a GeneralError so that whole messages can be compared. Another exception type
// is not caught here and fails the calling test.
std::string MessageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const GeneralError& e) {
        return e.what();
    }
    return "(no error)";
}

// A record with properties (found by name) beside a plain field (not found).
struct HeroRow {
    int id = 0;
    std::string name;
    int level = 0;
};

class Hero final : public OmbrixKit::IAbstractData<HeroRow, int> {
public:
    int Plain = 0;

    const std::string& Name() const { return name_; }
    int Level() const { return level_; }

    // Search by name depends on the kind of entry: the three properties can be found, the Tunable
    // cannot.
    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("Plain", &Hero::Plain), eng::Property("Id", &Hero::id_),
                              eng::Property("Name", &Hero::name_), eng::Property("Level", &Hero::level_)};
    }
    void Initialization(const HeroRow& row) override {
        id_ = row.id;
        name_ = row.name;
        level_ = row.level;
        // Plain repeats the level, so a search for 3 under Plain comes back empty because of the
        // field's kind and not for want of a matching value.
        Plain = row.level;
    }
    int GetDataID() const override { return id_; }

private:
    int id_ = 0;
    std::string name_;
    int level_ = 0;
};

// Replaces the registering step, which every row goes through.
class HeroManager final : public OmbrixKit::AbstractDataManager<HeroManager, HeroRow, Hero, int> {
public:
    int registered = 0;
    // The count rises before the base step, so a row that the base rejects would be counted too.
    // The base call does the storing; without it the lookups would find nothing.
    void RegisterObject(std::shared_ptr<Hero> element) override {
        ++registered;
        AbstractDataManager::RegisterObject(std::move(element));
    }
};

class TableManagerTest : public ::testing::Test {
protected:
    eng::test::TestWorld tw;
};

} // namespace

TEST_F(TableManagerTest, EmptyTableAndMissingTable) {
    TableSampleManager& m = *TableSampleManager::Instance();
    // Before the first Initialization there is no list at all, hence null; an empty table gives a
    // list with nothing in it. FindObject words the two states differently.
    EXPECT_EQ(m.GetAllObjects(), nullptr);
    EXPECT_EQ(MessageOf([&] { m.FindObject(1); }), "아직 초기화 되지 않았습니다.TableSampleManager");

    m.Initialization({});
    EXPECT_EQ(m.Count(), 0);
    ASSERT_NE(m.GetAllObjects(), nullptr);
    EXPECT_TRUE(m.GetAllObjects()->empty());
    EXPECT_FALSE(m.ContainsObject(1));
    EXPECT_EQ(MessageOf([&] { m.FindObject(1); }), "[TableSampleManager] 정의되지 않은 id:1 입니다.");
}

TEST_F(TableManagerTest, BuildsRecordsInSourceOrderAndFindsThemById) {
    TableSampleManager& m = *TableSampleManager::Instance();
    m.Initialization({{3, "c", 30}, {1, "a", 10}});
    EXPECT_EQ(m.Count(), 2);
    EXPECT_EQ(m.GetAllObjects()->at(0)->SAMPLE_INDEX, 3);
    EXPECT_EQ(m.FindObject(1)->NICKNAME, "a");
    EXPECT_EQ(m.FindObject(3)->PRICE, 30);
    EXPECT_EQ(MessageOf([&] { m.FindObject(7); }), "[TableSampleManager] 정의되지 않은 id:7 입니다.");
}

TEST_F(TableManagerTest, DuplicateIdStopsTheTableAfterTheDuplicate) {
    TableSampleManager& m = *TableSampleManager::Instance();
    // Rows are taken in order: 1 and the first 2 register, the second 2 throws, and 3 is not
    // reached. The rejected record is already in the list by then, which makes Count 3, while the
    // dictionary keeps the first record for id 2.
    EXPECT_EQ(MessageOf([&] {
                  m.Initialization({{1, "a", 1}, {2, "first", 2}, {2, "second", 3}, {3, "c", 4}});
              }),
              "[TableSampleManager] 이미 정의된 ID:2 입니다.");
    EXPECT_EQ(m.Count(), 3);
    EXPECT_TRUE(m.ContainsObject(2));
    EXPECT_EQ(m.FindObject(2)->NICKNAME, "first");
    EXPECT_FALSE(m.ContainsObject(3));
}

TEST_F(TableManagerTest, AllObjectsIsTheLiveListUntilTheNextTable) {
    TableSampleManager& m = *TableSampleManager::Instance();
    m.Initialization({{1, "a", 1}});
    const auto list = m.GetAllObjects();
    list->clear();
    EXPECT_EQ(m.Count(), 0) << "the manager's own list";
    EXPECT_TRUE(m.ContainsObject(1)) << "the dictionary is not the list";

    // A new table gets a new list object instead of refilling the old one, so the pointer held
    // here no longer follows the manager.
    m.Initialization({{4, "d", 1}, {5, "e", 1}});
    EXPECT_TRUE(list->empty()) << "a list obtained earlier stays as it was";
    EXPECT_EQ(m.Count(), 2);
}

TEST_F(TableManagerTest, FindsByPropertyNotByPlainField) {
    HeroManager& m = *HeroManager::Instance();
    m.Initialization({{1, "Ann", 3}, {2, "Bo", 5}, {3, "Ann", 5}});
    EXPECT_EQ(m.registered, 3) << "every row goes through the replaced step";

    EXPECT_EQ(m.FindObject<std::string>("Ann", "Name")->GetDataID(), 1) << "the first in source order";
    EXPECT_EQ(m.FindObjects<int>(5, "Level").size(), 2u);
    EXPECT_EQ(m.FindObjects<std::string>("Ann", "Name").back()->GetDataID(), 3);
    EXPECT_EQ(m.FindObject<int>(9, "Level"), nullptr);
    EXPECT_TRUE(m.FindObjects<int>(9, "Level").empty());

    EXPECT_EQ(m.FindObject<int>(3, "Plain"), nullptr) << "a plain field is not a property";
    EXPECT_TRUE(m.FindObjects<int>(3, "Plain").empty());
    EXPECT_EQ(m.FindObject<int>(1, "Missing"), nullptr);
    // The requested type must match the property's type: Level is an int, so asking with a string
    // throws, whereas an unknown name or an unmatched value gives null.
    EXPECT_THROW(m.FindObject<std::string>("5", "Level"), std::bad_cast);
    EXPECT_EQ(HeroManager::GetFieldName("Name"), "<Name>backing");

    TableSampleManager& samples = *TableSampleManager::Instance();
    samples.Initialization({{3, "c", 30}});
    EXPECT_EQ(samples.FindObject<int>(3, "SAMPLE_INDEX"), nullptr)
        << "the sample records have plain fields only";
}

TEST_F(TableManagerTest, TableManagersAreKitSingletons) {
    TableSampleManager* m = TableSampleManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetGameObject().Name(), "Ombrix0.TableSampleManager");
    EXPECT_EQ(TableSampleManager::Instance(), m);
}
