/*
 * Checks trimming, case changes, symbol classification and validation on UTF-8 text, including
 * bytes that do not form characters.
 */
#include "engine/text/UnicodeText.h"

#include <gtest/gtest.h>

using eng::UnicodeText;

TEST(UnicodeText, TrimsUnicodeWhiteSpace) {
    struct Case {
        const char* text;
        const char* trimmed;
    };
    // The no-break, ideographic and narrow no-break spaces and the line separator are trimmed, but
    // the control character 0x1F is kept. Literals are split because a following "a" would be read
    // as part of the hex escape.
    for (auto c : {Case{"  a b \r\n", "a b"}, Case{"\xC2\xA0x\xE3\x80\x80", "x"}, Case{"\t\v\f", ""},
                   Case{"\xE2\x80\xAF"
                        "a\xE2\x80\xA8",
                        "a"},
                   Case{"", ""},
                   Case{"\x1F"
                        "a",
                        "\x1F"
                        "a"}})
        EXPECT_EQ(UnicodeText::Trim(c.text), c.trimmed) << c.text;
}

TEST(UnicodeText, TrimExceptStopsAtTheKeptCharacter) {
    // The outer blanks and the carriage return go, then the tab on either side stops the trimming.
    EXPECT_EQ(UnicodeText::TrimExcept(" \tx\t \r", U'\t'), "\tx\t");
    EXPECT_EQ(UnicodeText::TrimExcept("  x  ", U'\t'), "x");
}

TEST(UnicodeText, ChangesCaseOneCodePointAtATime) {
    EXPECT_EQ(UnicodeText::ToLower("\xC3\x80"
                                   "B_\xC3\x87\"Key\":"),
              "\xC3\xA0"
              "b_\xC3\xA7\"key\":");
    // The sharp s has no single-character capital in the simple mappings, so it stays as it is.
    EXPECT_EQ(UnicodeText::ToUpper("i stra\xC3\x9F"
                                   "e"),
              "I STRA\xC3\x9F"
              "E")
        << "invariant, simple mappings";
    EXPECT_EQ(UnicodeText::ToUpper("a\xFF"
                                   "b"),
              "A\xFF"
              "B")
        << "ill-formed bytes pass through";
}

TEST(UnicodeText, TellsSymbolsAndWellFormedText) {
    for (char32_t c : {U'$', U'+', U'^', U'=', U'\u20AC', U'\u00A9', U'\u2605', U'\u2122'})
        EXPECT_TRUE(UnicodeText::IsSymbol(c)) << static_cast<unsigned>(c);
    // Underscore, hyphen and full stop are punctuation, not symbols.
    for (char32_t c : {U'a', U'1', U'_', U'-', U'.', U'\u00E9', U' '})
        EXPECT_FALSE(UnicodeText::IsSymbol(c)) << static_cast<unsigned>(c);
    EXPECT_TRUE(UnicodeText::IsWellFormed("h\xC3\xA9\xF0\x9F\x98\x80"));
    // A lead byte without its continuation byte.
    EXPECT_FALSE(UnicodeText::IsWellFormed("\xC3"));
    EXPECT_FALSE(UnicodeText::IsWellFormed("\xED\xA0\x80")) << "an encoded surrogate half";
}
