/*
 * Checks a regular expression wrapper that works on UTF-8 text: Unicode word classes, the end
 * anchor, replacement by text or by callback, and errors for bad patterns.
 */
#include "engine/text/Regex.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using eng::Regex;

TEST(Regex, WordCharactersAreUnicode) {
    const Regex word(R"(^\w+$)");
    // The last text is an "a" with a combining accent, so marks count as word characters too.
    for (const char* text : {"hello_1", "h\xC3\xA9llo", "\xED\x95\x9C\xEA\xB8\x80", "a\xCC\x81"})
        EXPECT_TRUE(word.IsMatch(text)) << text;
    for (const char* text : {"a-b", "a b", "", "a!"})
        EXPECT_FALSE(word.IsMatch(text)) << text;
    EXPECT_TRUE(Regex(R"(^[\w-]+$)").IsMatch("\xC3\xA9-_")) << "inside a class too";
    EXPECT_TRUE(Regex(R"(^\W$)").IsMatch("!"));
    EXPECT_FALSE(Regex(R"(^\W$)").IsMatch("\xC3\xA9"));
}

TEST(Regex, EndAnchorAcceptsOneFinalLineFeed) {
    const Regex anchored("^a$");
    EXPECT_TRUE(anchored.IsMatch("a"));
    EXPECT_TRUE(anchored.IsMatch("a\n"));
    EXPECT_FALSE(anchored.IsMatch("a\n\n"));
    EXPECT_FALSE(anchored.IsMatch("a\nb"));
    EXPECT_TRUE(Regex("[$]").IsMatch("cost $5")) << "a $ in a class is the character";
}

TEST(Regex, ReplacesEveryMatchLeftToRight) {
    const Regex pair("([A-Z])([a-z0-9])");
    const auto rewrite = [](std::span<const std::string_view> g) {
        return std::string("_").append(g[1]).append(g[2]);
    };
    EXPECT_EQ(pair.Replace("myFieldName", rewrite), "my_Field_Name");
    // "I" is followed by a capital and does not match; the scan moves on and finds "D2".
    EXPECT_EQ(pair.Replace("itemID2", rewrite), "itemI_D2");
    EXPECT_EQ(pair.Replace("none", rewrite), "none");
    // Three characters offer four empty matches, one before each and one at the end.
    EXPECT_EQ(Regex("x*").Replace("abc", "-"), "-a-b-c-") << "empty matches between characters";
    // The letter takes two bytes, yet no match falls between them.
    EXPECT_EQ(Regex("x*").Replace("\xC3\xA9", "-"), "-\xC3\xA9-") << "steps over whole characters";
}

TEST(Regex, BadPatternThrows) {
    // The pattern is checked on construction, so a bad one fails before any matching.
    EXPECT_THROW(Regex("(unclosed"), std::invalid_argument);
    EXPECT_THROW(Regex("[z-a]"), std::invalid_argument);
}
