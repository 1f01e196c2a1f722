/*
 * Checks that local date texts survive a round trip under a foreign number format, that near
 * misses are refused with an empty result, and that UTC output has its own form.
 */
#include "engine/text/DateTimeText.h"

#include <gtest/gtest.h>

#include <locale>

namespace eng {
namespace {

// A region whose numbers use a decimal comma and another digit grouping.
struct CommaPunct : std::numpunct<char> {
    // With this grouping a year sent through a locale-aware stream would come out as "2.026".
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(DateTimeText, LocalTextReadsBackWhateverTheLocale) {
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    const auto t = std::chrono::system_clock::from_time_t(1798400405); // some second of 2026
    const std::string text = DateTimeText::FormatLocal(t);
    // Restored before the first ASSERT, whose early return would otherwise leave the comma format
    // to later tests.
    std::locale::global(before);
    ASSERT_EQ(text.size(), 19u) << text;
    // The moment lies in late December, days from the year's end, so no time zone shifts the year.
    EXPECT_EQ(text.substr(0, 4), "2026");
    EXPECT_EQ(DateTimeText::ParseLocal(text), t);
    EXPECT_EQ(DateTimeText::FormatLocalDate(t), text.substr(0, 10));
}

TEST(DateTimeText, OtherTextsDoNotParse) {
    for (const char* text :
         {"", "12/27/2026 7:40:05 PM", "27.12.2026 19:40:05", "2026-12-27", "2026-13-01 00:00:00",
          "2026-02-30 10:00:00", "2026-12-27 24:00:00", "2026-12-27T19:40:05Z", "2026-12-27 19:40:0x"})
        EXPECT_FALSE(DateTimeText::ParseLocal(text).has_value()) << text;
}

TEST(DateTimeText, UtcStamp) {
    EXPECT_EQ(DateTimeText::FormatUtc(std::chrono::system_clock::from_time_t(0)), "1970-01-01T00:00:00Z");
}

} // namespace
} // namespace eng
