#include "engine/tween/RichTextTyping.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

TEST(RichTextTyping, Prefixes) {
    struct Case {
        const char* text;
        int count;
        bool rich;
        const char* expected;
    };
    for (auto c : {
             Case{"Hello", 0, true, ""},
             Case{"Hello", 3, true, "Hel"},
             Case{"Hello", 9, true, "Hello"},
             Case{"<b>ab</b>c", 0, true, ""},
             Case{"<b>ab</b>c", 1, true, "<b>a</b>"},
             Case{"<b>ab</b>c", 2, true, "<b>ab</b>"},
             Case{"<b>ab</b>c", 3, true, "<b>ab</b>c"},
             // Nested tags close innermost first; a value in the tag is not part of its name.
             Case{"<color=#ff0000>x<i>yz</i></color>", 2, true, "<color=#ff0000>x<i>y</i></color>"},
             // A tag the text never closes is kept as it is and not closed.
             Case{"<br>ab", 1, true, "<br>a"},
             // Not tags: a lone '<', a '<' followed by a blank.
             Case{"a < b", 3, true, "a <"},
             Case{"1<2>3", 3, true, "1<2"},
             // Without rich text the markup is typed like any text.
             Case{"<b>ab</b>", 2, false, "<b"},
             // Characters are code points, not bytes.
             Case{"h\xC3\xA9llo", 2, true, "h\xC3\xA9"},
             Case{"\xE2\x9C\x93<b>\xE2\x9C\x93</b>", 2, true, "\xE2\x9C\x93<b>\xE2\x9C\x93</b>"},
         }) {
        std::string out = "previous";
        RichTextTyping::Prefix(c.text, c.count, c.rich, out);
        EXPECT_EQ(out, c.expected) << c.text << " / " << c.count;
    }
}

TEST(RichTextTyping, VisibleLengthSkipsMarkupAndCountsCodePoints) {
    EXPECT_EQ(RichTextTyping::VisibleLength("<b>Hi</b> yo", true), 5);
    EXPECT_EQ(RichTextTyping::VisibleLength("<b>Hi</b> yo", false), 12);
    EXPECT_EQ(RichTextTyping::VisibleLength("h\xC3\xA9llo", true), 5);
    EXPECT_EQ(RichTextTyping::VisibleLength("<color=red></color>", true), 0);
}

} // namespace
} // namespace eng
