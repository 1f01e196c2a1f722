/*
 * Checks the path from sheet text or JSON to typed records and back. Tab-delimited text is first
 * turned into a JSON array, a naming policy may then rewrite the keys, and the result is read into
 * records by field name. The tests take the sheet parser and the key converters alone first, then
 * the whole read, then the writer. A failed read has two outcomes: a bare array is logged and
 * gives no records, while any other JSON text throws to the caller.
 */
#include "datakit/OmbrixKit/JsonHelper.h"
#include "datakit/Ombrix0/TableSampleJson.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using OmbrixKit::JsonHelper;
using ParseType = OmbrixKit::JsonHelper::ParseType;
using Naming = OmbrixKit::JsonHelper::FieldNamingPolicy;
using Ombrix0::TableSampleJson;

namespace {

// Holds one field in each of the styles the naming policies produce, so the field that gets filled
// shows which rewriting took place.
struct Named {
    int myField = 0;
    int my_field = 0;
    int MY_FIELD_NAME = 0;
    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("myField", &Named::myField),
                              eng::Tunable("my_field", &Named::my_field),
                              eng::Tunable("MY_FIELD_NAME", &Named::MY_FIELD_NAME)};
    }
};

} // namespace

namespace Ombrix0 {
// Stands in the record's own namespace so that argument-dependent lookup finds it from inside the
// vector and GoogleTest comparisons.
static bool operator==(const TableSampleJson& a, const TableSampleJson& b) {
    return a.SAMPLE_INDEX == b.SAMPLE_INDEX && a.NICKNAME == b.NICKNAME && a.PRICE == b.PRICE;
}
} // namespace Ombrix0

// Blank lines are skipped, a first line of type names is dropped, the next line gives the keys and
// the rest become objects. For "id, string / 1, x / 2, y" the first line is taken for types, so 1
// and x become the keys and the only row gives {"1":2,"x":"y"}. A header with no rows gives an
// empty array.
TEST(ParseTabDelimited, SheetTextBecomesAJsonArray) {
    struct Case {
        const char* sheet;
        const char* json;
    };
    // A cell that reads as a number is written in a normal form: 007 becomes 7, 1,000 becomes 1000
    // and 1e15 becomes 1E+15. TRUE and false become 1 and 0 in any case of letters shown here,
    // while "yes" stays a text. 1e400 is too large for a double, so it stays a text too. White
    // space around a cell is trimmed, including the no-break and ideographic spaces. Cells under
    // an empty header or past the last one are dropped, and a short row leaves out the keys it
    // lacks.
    const Case cases[] = {
        {"", "[]"},
        {" \n\r\n \t\n", "[]"},
        {"id\tname", "[]"},
        {"int\tstring\nid\tname", "[]"},
        {"id\tname\n1\tA\n2\tB", R"([{"id":1,"name":"A"},{"id":2,"name":"B"}])"},
        {"id\tname\r\n1\tA\r\n2\tB\r\n", R"([{"id":1,"name":"A"},{"id":2,"name":"B"}])"},
        {"\n\nid\tname\n\n1\tA\n \n2\tB\n\n", R"([{"id":1,"name":"A"},{"id":2,"name":"B"}])"},
        {"int\tstring\nid\tname\n1\tA", R"([{"id":1,"name":"A"}])"},
        // Only the first line is a type line: a header that names a column "string" is taken for one.
        {"id\tstring\n1\tx\n2\ty", R"([{"1":2,"x":"y"}])"},
        {"int\tint\nint\tstring\n1\t2", R"([{"int":1,"string":2}])"},
        {"id\tname\nint\tstring", R"([{"id":"int","name":"string"}])"},
        // Empty cells keep their column: the later values stay under their own keys.
        {"a\tb\tc\n1\t\t3", R"([{"a":1,"c":3}])"},
        {"a\tb\tc\n\t2\t3", R"([{"b":2,"c":3}])"},
        {"a\t\tc\n1\t2\t3", R"([{"a":1,"c":3}])"},
        {"a\tb\n1\t2\t3\t4", R"([{"a":1,"b":2}])"},
        {"a\tb\tc\n1", R"([{"a":1}])"},
        {"n\n12\n3.5\n-2\n1e3\n007\n1e15\n1e-5\n1,000\n 4 ",
         R"([{"n":12},{"n":3.5},{"n":-2},{"n":1000},{"n":7},{"n":1E+15},{"n":1E-05},{"n":1000},{"n":4}])"},
        {"b\nTRUE\nfalse\nTrue\nyes", R"([{"b":1},{"b":0},{"b":1},{"b":"yes"}])"},
        {"q\nsay \"hi\"\na/b\\c", R"([{"q":"say \"hi\""},{"q":"a\/b\\c"}])"},
        // Header keys are escaped like cells, and control characters become \u escapes.
        {"k\"ey\tk\\2\nv\tw", R"([{"k\"ey":"v","k\\2":"w"}])"},
        {"c\na\x01"
         "b\x0B"
         "c",
         R"([{"c":"a\u0001b\u000Bc"}])"},
        // JSON has no infinite or undefined numbers: such cells stay texts.
        {"x\nInfinity\n-infinity\nNaN\n1e400",
         R"([{"x":"Infinity"},{"x":"-infinity"},{"x":"NaN"},{"x":"1e400"}])"},
        {"a\n\xC2\xA0v\xE3\x80\x80", R"([{"a":"v"}])"},
        {"\xED\x95\x9C\n\xEA\xB8\x80", "[{\"\xED\x95\x9C\":\"\xEA\xB8\x80\"}]"},
    };
    for (const Case& c : cases) {
        const std::string json = JsonHelper::ParseTabDelimited(c.sheet);
        EXPECT_EQ(json, c.json) << c.sheet;
        // A separate parser confirms the form, since an expected text in the table could itself be
        // malformed.
        EXPECT_TRUE(nlohmann::json::accept(json)) << json;
    }
}

// Towards camel case, letters are lowered, and an underscore is dropped while the character after
// it is raised: MY_FIELD becomes myField. In a__b the first underscore is dropped and the second
// counts as the character raised, which leaves a_b. Letters outside ASCII are raised as well.
TEST(KeyConverters, RewriteEveryKeyAndNothingElse) {
    struct Case {
        std::string (*convert)(std::string_view);
        const char* in;
        const char* out;
    };
    // Towards snake case, a capital in these rows gets an underscore only when a lower-case letter
    // or a digit follows. So itemID2 becomes itemi_d2, aB becomes ab, and MyField starts with an
    // underscore. Values such as "aB:c" keep their text, even with a colon inside.
    const Case cases[] = {
        {JsonHelper::SnakeToCamel, R"({"MY_FIELD":1,"LEVEL_1":"V_B"})", R"({"myField":1,"level1":"V_B"})"},
        {JsonHelper::SnakeToCamel, R"({"abc_":1,"a__b":2})", R"({"abc":1,"a_b":2})"},
        {JsonHelper::SnakeToCamel, "[{\"A_\xC3\xA9\":1}]", "[{\"a\xC3\x89\":1}]"},
        {JsonHelper::CamelToSnakeLower, R"({"myFieldName":1,"MyField":2,"itemID2":3})",
         R"({"my_field_name":1,"_my_field":2,"itemi_d2":3})"},
        {JsonHelper::CamelToSnakeLower, R"({"k":"aB:c","xYz":1,"aB":2})", R"({"k":"aB:c","x_yz":1,"ab":2})"},
        {JsonHelper::CamelToSnakeUpper, R"({"myFieldName":1,"id":"keepMe"})",
         R"({"MY_FIELD_NAME":1,"ID":"keepMe"})"},
        {JsonHelper::CamelToSnakeUpper, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.convert(c.in), c.out) << c.in;
}

// The test world gives access to the logged errors, which tell a read that was logged from one
// that threw.
class FromJsonTest : public ::testing::Test {
protected:
    eng::test::TestWorld tw;
};

TEST_F(FromJsonTest, ReadsSheetTextAndJsonIntoRecords) {
    // The type line is dropped before the header is read. Quotes in a cell are part of its value,
    // so "B" keeps them.
    const auto rows = JsonHelper::FromJson<TableSampleJson>(
        "int\tstring\tint\nSAMPLE_INDEX\tNICKNAME\tPRICE\n1\tAda\t100\n2\t\"B\"\t250",
        ParseType::TAB_DELIMITED, Naming::NONE);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (TableSampleJson{1, "Ada", 100}));
    EXPECT_EQ(rows[1], (TableSampleJson{2, "\"B\"", 250}));

    // A header alone, an empty array, a wrapper with no items and an empty text are all valid
    // inputs without records: none throws, and none is logged.
    EXPECT_TRUE(JsonHelper::FromJson<TableSampleJson>("SAMPLE_INDEX", ParseType::TAB_DELIMITED, Naming::NONE)
                    .empty());
    EXPECT_TRUE(JsonHelper::FromJson<TableSampleJson>("[]", ParseType::JSON, Naming::NONE).empty());
    EXPECT_TRUE(
        JsonHelper::FromJson<TableSampleJson>(R"({"Items":[]})", ParseType::JSON, Naming::NONE).empty());
    EXPECT_TRUE(JsonHelper::FromJson<TableSampleJson>("", ParseType::JSON, Naming::NONE).empty());

    const auto wrapped = JsonHelper::FromJson<TableSampleJson>(
        R"({"Items":[{"SAMPLE_INDEX":5,"Extra":[1]},{"PRICE":3}]})", ParseType::JSON, Naming::NONE);
    ASSERT_EQ(wrapped.size(), 2u);
    EXPECT_EQ(wrapped[0], (TableSampleJson{5, "", 0})) << "unknown keys are ignored";
    EXPECT_EQ(wrapped[1], (TableSampleJson{0, "", 3})) << "missing keys keep the defaults";
    EXPECT_TRUE(tw.Errors().empty());
}

TEST_F(FromJsonTest, NamingPoliciesRewriteKeysBeforeReading) {
    const auto camel =
        JsonHelper::FromJson<Named>(R"([{"MY_FIELD":5}])", ParseType::JSON, Naming::SNAKE_TO_CAMEL);
    ASSERT_EQ(camel.size(), 1u);
    EXPECT_EQ(camel[0].myField, 5);
    const auto lower =
        JsonHelper::FromJson<Named>(R"([{"myField":6}])", ParseType::JSON, Naming::CAMEL_TO_SNAKE_LOWER);
    ASSERT_EQ(lower.size(), 1u);
    EXPECT_EQ(lower[0].my_field, 6);
    // For sheet text the policy acts on the header: myFieldName becomes MY_FIELD_NAME, and the
    // cell 7 lands in that field.
    const auto upper =
        JsonHelper::FromJson<Named>("myFieldName\n7", ParseType::TAB_DELIMITED, Naming::CAMEL_TO_SNAKE_UPPER);
    ASSERT_EQ(upper.size(), 1u);
    EXPECT_EQ(upper[0].MY_FIELD_NAME, 7);
}

TEST_F(FromJsonTest, ABareArrayThatDoesNotReadIsLoggedWithTraceAndText) {
    // The first text is well-formed but has a text where a number belongs; the second is not JSON
    // at all. Both must end in the same way.
    for (const char* text : {R"([{"PRICE":"dear"}])", "[{]"}) {
        // Cleared for each text, so that the count of one below covers this read alone.
        eng::Log::ClearEntries();
        EXPECT_TRUE(JsonHelper::FromJson<TableSampleJson>(text, ParseType::JSON, Naming::NONE).empty());
        const auto errors = tw.Errors();
        ASSERT_EQ(errors.size(), 1u) << text;
        const std::string& entry = errors[0];
        // A bare array is put into an "Items" wrapper before it is read, and the log shows that
        // wrapped text, not the one passed in.
        const std::string wrapped = std::string(R"({"Items":)") + text + "}";
        EXPECT_EQ(entry.rfind("Exception : ", 0), 0u) << entry;
        // Must hold before the subtraction below, which is unsigned and would wrap round for a
        // shorter entry. The extra 1 takes in the line break before the text.
        ASSERT_GT(entry.size(), wrapped.size());
        EXPECT_EQ(entry.substr(entry.size() - wrapped.size() - 1), "\n" + wrapped) << entry;
        EXPECT_GE(std::count(entry.begin(), entry.end(), '\n'), 2)
            << "message, trace and text on their own lines";
    }
    EXPECT_EQ(tw.ErrorsContaining("PRICE"), 0u) << "cleared before the second case";
}

TEST_F(FromJsonTest, AnyOtherTextMustBeAWrapperAndItsErrorsReachTheCaller) {
    // With the trailing line break the text no longer ends in a bracket, so it is read as a
    // wrapper, and an array is not one.
    EXPECT_THROW(JsonHelper::FromJson<TableSampleJson>("[{\"PRICE\":1}]\n", ParseType::JSON, Naming::NONE),
                 eng::JsonReadError)
        << "no trimming before the bare-array test";
    try {
        JsonHelper::FromJson<TableSampleJson>(R"({"Items":[{"PRICE":"dear"}]})", ParseType::JSON,
                                              Naming::NONE);
        FAIL() << "no error";
    } catch (const eng::JsonReadError& e) {
        // The message has to name the field that failed, so that the caller can find the bad
        // value.
        EXPECT_NE(std::string(e.what()).find("PRICE"), std::string::npos) << e.what();
    }
    EXPECT_THROW(JsonHelper::FromJson<TableSampleJson>("{", ParseType::JSON, Naming::NONE),
                 eng::JsonReadError);
    // What is thrown is not logged as well, so an error is reported once.
    EXPECT_TRUE(tw.Errors().empty());
}

TEST(ToJson, WritesRecordsAndArraysThatReadBack) {
    const TableSampleJson one{3, "c/\"d\"", 9};
    // The writer leaves a slash as it is, unlike the sheet parser, which writes it as \/.
    EXPECT_EQ(JsonHelper::ToJson(one), R"({"SAMPLE_INDEX":3,"NICKNAME":"c/\"d\"","PRICE":9})");
    EXPECT_EQ(JsonHelper::ToJson(one), JsonHelper::ToJson(one, false));

    EXPECT_EQ(JsonHelper::ToJson(std::vector<TableSampleJson>{}), "[]");
    const std::vector<TableSampleJson> rows{{1, "a", 10}, {2, "b", 20}, {1, "", -3}};
    const std::string compact = JsonHelper::ToJson(rows);
    EXPECT_EQ(compact, "[" + JsonHelper::ToJson(rows[0]) + "," + JsonHelper::ToJson(rows[1]) + "," +
                           JsonHelper::ToJson(rows[2]) + "]");
    // Index 1 occurs twice in the rows: reading keeps order and duplicates, as nothing here is
    // keyed by id.
    EXPECT_EQ(JsonHelper::FromJson<TableSampleJson>(compact, ParseType::JSON, Naming::NONE), rows);

    const std::string pretty = JsonHelper::ToJson(rows, true);
    EXPECT_EQ(pretty.front(), '[');
    EXPECT_NE(pretty.find('\n'), std::string::npos);
    // The ordered type compares keys in sequence, so a pretty text with its fields in another
    // order would fail.
    EXPECT_EQ(nlohmann::ordered_json::parse(pretty), nlohmann::ordered_json::parse(compact));
}
