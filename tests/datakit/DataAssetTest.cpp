/*
 * Checks how data assets are built, searched, cleared, stored and loaded. Records come in as sheet
 * text, JSON or ready-made objects, and a list asset also keeps a dictionary by id that points at
 * the same records. The load test writes an asset out as text and reads it back through the
 * content loader, which needs the types registered in the fixture. The last test checks that a
 * settings file that fails to load does not reveal its key in the error or the log.
 */
#include "datakit/OmbrixKit/DataAsset.h"
#include "datakit/Ombrix0/TableSample.h"
#include "datakit/Ombrix0/TableSampleAsset.h"
#include "datakit/OmbrixKit/DataAssetWebSheetInfo.h"
#include "datakit/OmbrixKit/DataAssetWebSheetInfoV4.h"
#include "datakit/RegisterDatakitTypes.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using Ombrix0::TableSample;
using Ombrix0::TableSampleAsset;
using OmbrixKit::GeneralError;
using OmbrixKit::JsonHelper;

namespace {

// Adds nothing to the template; it gives the list asset a concrete type that can be registered,
// and a name that appears in stored texts and in build errors.
class SampleListAsset final
    : public OmbrixKit::DataAsset<TableSample, Ombrix0::TableSampleJson, std::int32_t> {};

// The third value, the price, is ten times the id: record 5 gets 50.
std::shared_ptr<TableSample> Record(std::int32_t id, std::string name) {
    auto r = std::make_shared<TableSample>();
    r->Initialization({id, std::move(name), id * 10});
    return r;
}

// The asset as the authoring step stores it: its type and its authored fields.
template <class T>
std::string StoredText(const T& asset) {
    eng::Json doc{{"asset", eng::TypeNameOf<T>()}};
    eng::JsonWriteContext ctx;
    const eng::TypeInfo& type = eng::TypeInfo::Of<T>();
    // State fields are skipped, so what the asset derives from its other fields has to be rebuilt
    // after a load.
    for (const auto& field : type.Fields())
        if (field->Kind() != eng::FieldKind::State)
            doc[std::string(field->Name())] = field->Write(type.Self(asset), ctx);
    return doc.dump();
}

class DataAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDatakitTypes(eng::TypeRegistry::Default());
        // The load test names this type in its "asset" entry, so it is registered besides the
        // kit's own types.
        eng::TypeRegistry::Default().Register<SampleListAsset>();
    }
    eng::test::TestWorld tw;
};

} // namespace

TEST_F(DataAssetTest, ArrayAssetBuildsFromSheetTextAndClears) {
    TableSampleAsset asset;
    EXPECT_FALSE(asset.GetDataArray().has_value()) << "nothing until built";
    EXPECT_EQ(asset.sourceType, OmbrixKit::SourceType::TEXT);
    EXPECT_EQ(asset.webSheetCellDetectMode, OmbrixKit::CellDetectMode::MANUAL);

    // There is no type line here: the first line is the header. Rows keep the order of the sheet,
    // so id 4 stays ahead of id 2.
    asset.Build("SAMPLE_INDEX\tNICKNAME\tPRICE\n4\tZed\t1\n2\tAmy\t7", JsonHelper::ParseType::TAB_DELIMITED,
                JsonHelper::FieldNamingPolicy::NONE);
    ASSERT_TRUE(asset.GetDataArray().has_value());
    ASSERT_EQ(asset.GetDataArray()->size(), 2u);
    EXPECT_EQ((*asset.datas)[0].NICKNAME, "Zed");
    EXPECT_EQ((*asset.datas)[1].SAMPLE_INDEX, 2);

    asset.Clear();
    EXPECT_FALSE(asset.GetDataArray().has_value());
    // Building from no rows is not the same as clearing: the asset then holds an array of size 0,
    // while Clear leaves no array at all.
    asset.Build(std::vector<Ombrix0::TableSampleJson>{});
    EXPECT_TRUE(asset.GetDataArray()->empty());
}

TEST_F(DataAssetTest, ListAssetFindsRecordsByIndexAndId) {
    SampleListAsset asset;
    // The ids 5, 9 and 1 sit at positions 0, 1 and 2, so a lookup by position cannot be mistaken
    // for one by id.
    asset.Build({Record(5, "a"), Record(9, "b"), Record(1, "c")});
    EXPECT_EQ(asset.GetDataArray(), asset.objectList());
    EXPECT_EQ(asset.GetData(2)->NICKNAME, "c") << "count minus one is the last";
    EXPECT_EQ(asset.GetData(3), nullptr) << "the count is past the end";
    // The two ends behave differently: a negative index throws, while the count itself gives null.
    EXPECT_THROW(asset.GetData(-1), std::out_of_range);
    // Naming the key type selects the lookup by id; the plain call takes a position. Here id 9 and
    // position 1 are the same record.
    EXPECT_EQ(asset.GetData<std::int32_t>(9)->NICKNAME, "b");
    EXPECT_EQ(asset.GetData<std::int32_t>(9), asset.GetData(1)) << "list and dictionary share the records";
    EXPECT_EQ(asset.GetData<std::int32_t>(4), nullptr);

    asset.Build("[]", JsonHelper::ParseType::JSON, JsonHelper::FieldNamingPolicy::NONE);
    EXPECT_TRUE(asset.objectList()->empty());
    EXPECT_TRUE(asset.objectDic()->empty());

    asset.Clear();
    EXPECT_EQ(asset.GetDataArray(), nullptr);
    EXPECT_EQ(asset.objectDic(), nullptr);
    EXPECT_THROW(asset.GetData(0), std::logic_error) << "reading before a build";
}

TEST_F(DataAssetTest, DuplicateIdStopsTheBuildNamingTheAsset) {
    SampleListAsset asset;
    try {
        // The build has to throw at the third record, which repeats id 2.
        asset.Build({Record(1, "a"), Record(2, "b"), Record(2, "second b")});
        FAIL() << "no error";
    } catch (const GeneralError& e) {
        // The text opens with the asset's type name in brackets and says that ID 2 is already
        // defined.
        EXPECT_STREQ(e.what(), "[SampleListAsset] 이미 정의된 ID:2 입니다.");
    }
    // A failed build is not rolled back. The list already holds all three records, the dictionary
    // holds ids 1 and 2, and id 2 still leads to the first of its two records.
    EXPECT_EQ(asset.objectList()->size(), 3u);
    EXPECT_EQ(asset.objectDic()->size(), 2u);
    EXPECT_EQ(asset.GetData<std::int32_t>(2)->NICKNAME, "b");
}

TEST_F(DataAssetTest, LoadedAssetsRestoreRecordsAndRebuildTheDictionary) {
    SampleListAsset built;
    built.key = "samples";
    built.Build({Record(3, "x"), Record(8, "y")});
    // The cast gives null if the loader made another type, so the result is asserted before it is
    // used.
    auto* loaded =
        dynamic_cast<SampleListAsset*>(tw.content().LoadFromText("DataKit/Test/List", StoredText(built)));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->key, "samples");
    ASSERT_EQ(loaded->objectList()->size(), 2u);
    EXPECT_EQ(loaded->GetData<std::int32_t>(8)->NICKNAME, "y");
    // Equal pointers show that the rebuilt dictionary refers to the loaded list's records and not
    // to copies of them.
    EXPECT_EQ(loaded->GetData<std::int32_t>(8), loaded->GetData(1));

    const auto* sample = tw.content().Load<TableSampleAsset>("DataKit/TableSample");
    ASSERT_NE(sample, nullptr);
    ASSERT_TRUE(sample->GetDataArray().has_value());
    EXPECT_EQ(sample->GetDataArray()->size(), 3u);

    EXPECT_THROW(
        tw.content().LoadFromText("DataKit/Test/Dic", R"({"asset": "SampleListAsset", "_objectDic": []})"),
        eng::ContentError)
        << "the dictionary is never authored";
}

TEST_F(DataAssetTest, SheetSettingsHoldTheirSecretsEmptyAndUnlogged) {
    const OmbrixKit::DataAssetWebSheetInfo info;
    EXPECT_EQ(info.sheetID, "");
    EXPECT_EQ(info.sheetApiKey, "");
    const OmbrixKit::DataAssetWebSheetInfoV4 v4;
    EXPECT_EQ(v4.credentialsJson, "");
    EXPECT_EQ(v4.sheetID, "");
    EXPECT_EQ(v4.applicationName.size(), 12u);

    // A bad settings file is reported without the secret beside the bad field.
    try {
        // The number 5 stands where sheetID needs a text, so the load fails at that field while
        // the key beside it holds a marker that is easy to search for.
        tw.content().LoadFromText("DataKit/Test/Sheet",
                                  R"({"asset": "OmbrixKit.DataAssetWebSheetInfo", "sheetApiKey": "k-SECRET-1",
                                      "sheetID": 5})");
        FAIL() << "no error";
    } catch (const eng::ContentError& e) {
        for (const std::string& line : e.Lines())
            EXPECT_EQ(line.find("k-SECRET-1"), std::string::npos) << line;
    }
    // The log is a second way out for the text, so it is searched as well as the lines of the
    // exception.
    EXPECT_EQ(tw.ErrorsContaining("k-SECRET-1"), 0u);
}
