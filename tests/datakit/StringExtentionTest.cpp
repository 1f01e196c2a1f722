/*
 * Checks the text helpers used on sheet cells and user input: splitting cells at bars, escaping
 * for JSON, and testing or filtering characters. Each helper is static and works on its argument
 * alone, so the tests need no fixture and no order. Byte escapes in the literals are UTF-8, and
 * several expectations turn on whether a character lies inside the 16-bit basic plane.
 */
#include "datakit/OmbrixKit/StringExtention.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using OmbrixKit::StringExtention;

// Only the exact text N/A means "no value". With a leading space or in lower case it is parsed
// like any other cell, so the number readers throw, while GetString returns n/a unchanged.
TEST(StringExtention, CellListsReadNotAvailableAndBars) {
    EXPECT_FALSE(StringExtention::GetArrayInt("N/A").has_value());
    EXPECT_EQ(StringExtention::GetArrayInt("7"), (std::vector<std::int32_t>{7}));
    EXPECT_EQ(StringExtention::GetArrayInt("3|4|5"), (std::vector<std::int32_t>{3, 4, 5}));
    EXPECT_EQ(StringExtention::GetArrayInt(" 4 |-5"), (std::vector<std::int32_t>{4, -5}));
    for (const char* text : {"3||5", "n/a", " N/A", "3|x", "1|"})
        EXPECT_THROW(StringExtention::GetArrayInt(text), std::invalid_argument) << text;
    // 2147483648 is one above the largest 32-bit integer, so it is reported as out of range and
    // not as a malformed number.
    EXPECT_THROW(StringExtention::GetArrayInt("1|2147483648"), std::out_of_range);

    EXPECT_FALSE(StringExtention::GetArrayFloat("N/A").has_value());
    // A comma is dropped as a group separator and is not a decimal point: 1,5 reads as 15.
    EXPECT_EQ(StringExtention::GetArrayFloat("1.5|-2|1e3|1,5"), (std::vector<float>{1.5f, -2, 1000, 15}));
    EXPECT_THROW(StringExtention::GetArrayFloat("1.5|"), std::invalid_argument);

    EXPECT_FALSE(StringExtention::GetArrayString("N/A").has_value());
    // The empty part after the last bar is kept as an empty string, and spaces stay. The number
    // readers reject such a part and ignore spaces around a number.
    EXPECT_EQ(StringExtention::GetArrayString("a|b|"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(StringExtention::GetArrayString(" a |b"), (std::vector<std::string>{" a ", "b"}));
    EXPECT_EQ(StringExtention::GetArrayString("x"), (std::vector<std::string>{"x"}));

    EXPECT_FALSE(StringExtention::GetString("N/A").has_value());
    EXPECT_EQ(StringExtention::GetString("n/a"), "n/a");
    EXPECT_EQ(StringExtention::GetString(""), "");
}

TEST(StringExtention, EscapesForAJsonString) {
    struct Case {
        std::string text, escaped;
    };
    // Control characters become four-digit escapes with upper-case hex, and a tab gets no short
    // form. The bytes C2 85 are one character, U+0085, so they give one escape. The text with a
    // zero byte needs an explicit length, as a plain literal would end at the zero.
    for (const auto& c :
         {Case{"", ""}, Case{R"(a"b)", R"(a\"b)"}, Case{R"(a\b)", R"(a\\b)"}, Case{"a/b", R"(a\/b)"},
          Case{"tab\there", R"(tab\u0009here)"}, Case{std::string("\0x", 2), R"(\u0000x)"},
          Case{"\x1F\x7F", R"(\u001F\u007F)"}, Case{"\xC2\x85", R"(\u0085)"},
          Case{"h\xC3\xA9 \xF0\x9F\x98\x80", "h\xC3\xA9 \xF0\x9F\x98\x80"}})
        EXPECT_EQ(StringExtention::EscapeStringValue(c.text), c.escaped) << c.text;
}

TEST(StringExtention, SpecialCharactersAreTheTwentyThree) {
    const std::string specials = R"(~!@#$%^&*()=+|\/:;?"<>')";
    ASSERT_EQ(specials.size(), 23u);
    for (char c : specials)
        EXPECT_TRUE(StringExtention::CheckingSpecialText(std::string("ab") + c + "cd")) << c;
    // Square and curly brackets, the backquote, the comma, the underscore, the hyphen and the full
    // stop are not among the special characters.
    for (const char* text : {"letters 123", "under_score-hyphen.period", "", "\xED\x95\x9C[]{}`,"})
        EXPECT_FALSE(StringExtention::CheckingSpecialText(text)) << text;
}

TEST(StringExtention, EmailFormat) {
    // Several of these are limits with a partner in the list below: 255 passes in a numeric
    // address and 256 does not, one final line break passes and two do not, and an ending of four
    // letters passes where five fail.
    for (const char* text :
         {"a@example.com", "ab@example.com", "first.last@mail.example.co.kr", "a-b_c@ex-ample.org",
          "a@192.168.0.255", "a@0.0.0.0", "a@example.com\n", "\xC3\xA9\xC3\xA9@example.com", "x@ab.info"})
        EXPECT_TRUE(StringExtention::IsEmailFormat(text)) << text;
    for (const char* text : {"", "1@example.com", "\xC3\xA9@example.com", "a@b.com", "a@1abc.com",
                             "a@example.abcde", "a@192.168.0.256", "a@256.1.1.1", "a@example.com\n\n",
                             "a@example.com x", "a@@example.com", "a.@example.com", "@example.com"})
        EXPECT_FALSE(StringExtention::IsEmailFormat(text)) << text;
}

TEST(StringExtention, HostileEmailInputsAreRejected) {
    // Inputs that make a backtracking engine run for ages; here the match is linear in the length.
    std::string dotted;
    // Gives 100,000 characters. The texts below are all about that long, and each lacks something
    // an address needs, so a matcher cannot stop early with success.
    for (int i = 0; i < 50000; ++i)
        dotted += "a.";
    for (const std::string& text : {std::string(100000, 'a') + "!", dotted, dotted + "@",
                                    "a@" + std::string(99998, 'a'), std::string(99999, '-') + "@"})
        EXPECT_FALSE(StringExtention::IsEmailFormat(text));
}

TEST(StringExtention, DeleteEmojiRemovesPictographs) {
    EXPECT_EQ(StringExtention::DeleteEmoji("hi\xF0\x9F\x98\x80 there\xF0\x9F\x8E\x89\xF0\x9F\x8E\x89!"),
              "hi there!");
    // U+FFFD, the replacement character, is removed too, although it lies in the basic plane.
    EXPECT_EQ(StringExtention::DeleteEmoji("\xEF\xBF\xBD"
                                           "x"),
              "x");
    EXPECT_EQ(StringExtention::DeleteEmoji("\xE1\xBC\x80\xCE\xB2 \xE2\x98\x85"),
              "\xE1\xBC\x80\xCE\xB2 \xE2\x98\x85")
        << "Greek Extended letters and basic-plane symbols stay";
}

TEST(StringExtention, FilterEmojiNSymbol) {
    // The literal is split before the b because b is a hex digit and would otherwise be read as
    // part of the escape \x80.
    const std::string text = "1+2=3 $5 \xC2\xA9\xE2\x98\x85 a\xF0\x9F\x98\x80"
                             "b^";
    EXPECT_EQ(StringExtention::FilterEmojiNSymbol(text, true, true), text);
    EXPECT_EQ(StringExtention::FilterEmojiNSymbol(text, false, true), "1+2=3 $5 \xC2\xA9\xE2\x98\x85 ab^");
    EXPECT_EQ(StringExtention::FilterEmojiNSymbol(text, true, false), "123 5  a\xF0\x9F\x98\x80"
                                                                      "b")
        << "a character outside the basic plane is no symbol to the 16-bit walk";
    EXPECT_EQ(StringExtention::FilterEmojiNSymbol(text, false, false), "123 5  ab");
    EXPECT_EQ(StringExtention::FilterEmojiNSymbol("", false, false), "");
}
