/*
 * Checks the markup parser by flattening its spans into short strings that can be compared whole.
 * The helper cuts each span out of the same text it handed to the parser, by the span's offsets,
 * and appends the style, so a tag that leaked into a span would appear in the result. The tables
 * pair input with expected spans, malformed markup included, and a last test tries the colour
 * parser alone.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng::test {
namespace {

// The visible text of each span with its style: "text|b|i|#rrggbb|size".
std::vector<std::string> Spans(std::string_view text, bool interpret = true) {
    std::vector<RichSpan> spans;
    RichText::Parse(text, interpret, spans);
    std::vector<std::string> out;
    for (const RichSpan& s : spans) {
        std::string line(text.substr(s.begin, s.end - s.begin));
        line += s.bold ? "|b" : "|";
        line += s.italic ? "|i" : "|";
        // Channels run from 0 to 1; adding 0.5 before the cast rounds to the nearest byte instead
        // of cutting down.
        line += s.color ? fmt::format("|#{:02x}{:02x}{:02x}", static_cast<int>(s.color->r * 255 + 0.5f),
                                      static_cast<int>(s.color->g * 255 + 0.5f),
                                      static_cast<int>(s.color->b * 255 + 0.5f))
                        : "|";
        line += s.size ? "|" + std::to_string(static_cast<int>(*s.size)) : "|";
        out.push_back(line);
    }
    return out;
}

using V = std::vector<std::string>;

TEST(RichTextMarkup, TagsStyleTheirSpansAndAreNeverShown) {
    struct Case {
        const char* text;
        V spans;
    };
    // Closing an inner tag brings back the outer style, so size 40 returns after 20. An empty bold
    // pair yields no span of its own, yet it still splits the text around it in two.
    for (const Case& c : {
             Case{"plain", {"plain||||"}},
             Case{"a <b>bold</b> word", {"a ||||", "bold|b|||", " word||||"}},
             Case{"<i><b>both</b></i>", {"both|b|i||"}},
             Case{"<color=#ff0000>red</color><color=\"blue\">blue</color>",
                  {"red|||#ff0000|", "blue|||#0000ff|"}},
             Case{"<color=#0f0>short</color>", {"short|||#00ff00|"}},
             Case{"<size=40>big<size=20>small</size>big</size>", {"big||||40", "small||||20", "big||||40"}},
             Case{"<b>open to the end", {"open to the end|b|||"}},
             // Not tags of ours, bad values and closings without an opening stay text.
             Case{"<u>x</u>", {"<u>x</u>||||"}},
             Case{"<color=#12345>x", {"<color=#12345>x||||"}},
             Case{"<size=-3>x<size=big>", {"<size=-3>x<size=big>||||"}},
             Case{"</b>x", {"</b>x||||"}},
             Case{"1 < 2 and 3 > 2", {"1 < 2 and 3 > 2||||"}},
             Case{"<<b>x</b>", {"<||||", "x|b|||"}},
             Case{"a<b></b>b", {"a||||", "b||||"}},
             Case{"", {}},
         }) {
        EXPECT_EQ(Spans(c.text), c.spans) << c.text;
    }
}

TEST(RichTextMarkup, WithRichTextOffTheMarkupIsText) {
    EXPECT_EQ(Spans("<b>x</b>", false), V{"<b>x</b>||||"});
}

TEST(RichTextMarkup, ColoursByCodeAndByName) {
    // Eight digits carry alpha last: 80 in hex is 128, hence 128 / 255.
    EXPECT_EQ(RichText::ParseColor("#FFFFFF80")->a, 128.0f / 255.0f);
    EXPECT_EQ(*RichText::ParseColor("yellow"), Color(1, 0.92f, 0.016f));
    // The length is right for a short code, but g is no hex digit; a failed parse gives an empty
    // result.
    EXPECT_FALSE(RichText::ParseColor("#ggg"));
    EXPECT_FALSE(RichText::ParseColor("chartreuse"));
    EXPECT_FALSE(RichText::ParseColor(""));
}

} // namespace
} // namespace eng::test
