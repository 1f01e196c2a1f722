/*
 * Reads and writes a small record as JSON through the field list the record type supplies, and
 * checks what happens to missing, unknown, mistyped and malformed input. A last test makes sure
 * that a stack trace can be captured.
 */
#include "engine/text/RecordJson.h"
#include "engine/text/StackTrace.h"

#include <gtest/gtest.h>

namespace {

// The defaults differ from 0 and the empty string, so a field left alone can be told from one that
// was reset.
struct Row {
    int Id = -1;
    std::string Name = "none";
    std::vector<float> Values;
    // The names given here are the JSON keys, and the list order is the order in which they are
    // written.
    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("Id", &Row::Id), eng::Tunable("Name", &Row::Name),
                              eng::Tunable("Values", &Row::Values)};
    }
};

} // namespace

TEST(RecordJson, ReadsByKeyIgnoringUnknownKeysAndKeepingMissingFields) {
    Row row;
    eng::RecordJson::Read(R"({"Id": 4, "Other": true, "Values": [1.5]})", row);
    EXPECT_EQ(row.Id, 4);
    EXPECT_EQ(row.Name, "none");
    EXPECT_EQ(row.Values, std::vector<float>{1.5f});

    Row untouched;
    eng::RecordJson::Read("", untouched);
    EXPECT_EQ(untouched.Id, -1) << "an empty text holds no record";
}

TEST(RecordJson, WrongKindsAndMalformedTextAreReadErrors) {
    Row row;
    try {
        eng::RecordJson::Read(R"({"Id": "four"})", row);
        FAIL() << "no error";
    } catch (const eng::JsonReadError& e) {
        // The message has to name the offending key, which is why the exception is caught here by
        // hand.
        EXPECT_NE(std::string(e.what()).find("Id"), std::string::npos) << e.what();
    }
    EXPECT_THROW(eng::RecordJson::Read(R"({"Id": )", row), eng::JsonReadError);
    EXPECT_THROW(eng::RecordJson::Read("[1]", row), eng::JsonReadError);
    EXPECT_THROW(eng::RecordJson::Read(R"({"Id": 1e99999})", row), eng::JsonReadError)
        << "a number out of range";
}

TEST(RecordJson, WritesCompactAndPretty) {
    Row row;
    row.Id = 2;
    row.Values = {0.1f};
    // The float must print in its own short form; widened to double, 0.1f would show as
    // 0.10000000149011612.
    EXPECT_EQ(eng::RecordJson::Write(row, false), R"({"Id":2,"Name":"none","Values":[0.1]})");
    const std::string pretty = eng::RecordJson::Write(row, true);
    EXPECT_NE(pretty.find('\n'), std::string::npos);
    // The layouts differ in white space, so the parsed values are compared.
    EXPECT_EQ(eng::RecordJson::Parse(pretty), eng::RecordJson::Parse(eng::RecordJson::Write(row, false)));
    row.Name = "bad \xff byte";
    EXPECT_EQ(eng::RecordJson::Write(row, false),
              "{\"Id\":2,\"Name\":\"bad \xef\xbf\xbd byte\",\"Values\":[0.1]}")
        << "text that is not UTF-8 is written with a replacement character";
}

TEST(StackTrace, CapturesFrames) {
    const std::string trace = eng::StackTrace::Capture();
    EXPECT_FALSE(trace.empty());
    // A non-empty text is not enough, as the Unavailable text must not pass for a trace.
    EXPECT_NE(trace, eng::StackTrace::Unavailable);
}
