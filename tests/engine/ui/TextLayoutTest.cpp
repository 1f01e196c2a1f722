/*
 * Lays text out with the default fonts and checks the resulting glyph quads: their count, atlas
 * area, position and colour. Lay fills an input, picks the face and updates the one layout the
 * fixture owns, then returns a reference to it, so a new call replaces what earlier references
 * show. Top and Right reduce the quads to an outer edge for the placement checks. Coordinates
 * start at the rectangle's lower left corner, with y upwards.
 */
#include "engine/ui/TextLayout.h"
#include "engine/render/TextureSet.h"
#include "engine/ui/FontLibrary.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace eng::test {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The glyph checks need real outlines, so a missing font skips the test; a skip in SetUp
        // keeps the test body from running.
        for (const std::string& f : FontLibrary::DefaultFiles())
            if (!std::filesystem::exists(f))
                GTEST_SKIP() << "the default font " << f << " is not installed (scripts/deps.sh installs it)";
    }
    const TextLayout& Lay(const std::string& text, Vector2 size,
                          TextAlignment alignment = TextAlignment::TopLeft, float fontSize = 20.0f,
                          std::string_view font = "") {
        TextLayoutInput in;
        in.text = &text;
        in.fontSize = fontSize;
        in.size = size;
        in.alignment = alignment;
        in.face = fonts.Face(font);
        layout.Update(fonts, in);
        return layout;
    }
    static float Top(const TextLayout& l) {
        // Starts far below any real quad so the first one replaces it; a layout without quads
        // returns this value.
        float top = -1e9f;
        for (const GlyphQuad& q : l.Quads())
            top = std::max(top, q.y1);
        return top;
    }
    static float Right(const TextLayout& l) {
        float right = -1e9f;
        for (const GlyphQuad& q : l.Quads())
            right = std::max(right, q.x1);
        return right;
    }

    TestWorld tw; // quiet log
    // The font library is built on the texture set, so the set has to be declared first.
    TextureSet textures;
    FontLibrary fonts{textures};
    TextLayout layout;
};

TEST_F(TextLayoutTest, LatinAndHangulGetGlyphsFromTheAtlas) {
    const TextLayout& l = Lay("Climb 구름", {400, 100});
    ASSERT_EQ(l.Quads().size(), 7u) << "one quad per visible character, none for the space";
    for (const GlyphQuad& q : l.Quads()) {
        EXPECT_FALSE(q.box);
        EXPECT_GT(q.aw, 0);
        EXPECT_GT(q.ah, 0);
    }
    // The atlas holds coverage where the glyphs were put.
    const TextureImage* atlas = textures.Find(fonts.AtlasTexture());
    const GlyphQuad& hangul = l.Quads().back();
    int covered = 0;
    // Walks the quad's rectangle in the atlas. Pixels are four bytes, row by row, and + 3 picks
    // alpha: in an atlas 256 wide, x 2 and y 1 give (256 + 2) * 4 + 3 = 1035.
    for (int y = hangul.ay; y < hangul.ay + hangul.ah; ++y)
        for (int x = hangul.ax; x < hangul.ax + hangul.aw; ++x)
            covered += atlas->rgba[static_cast<std::size_t>((y * atlas->width + x) * 4 + 3)] > 128;
    EXPECT_GT(covered, 20);
}

TEST_F(TextLayoutTest, LinesBreakAtNewlinesAndWrapBeforeWhatDoesNotFit) {
    // Kept as a number because the next Lay overwrites the layout.
    const float oneLine = Lay("ab", {400, 100}).Extent().y;
    EXPECT_NEAR(Lay("ab\ncd", {400, 100}).Extent().y, 2 * oneLine, 0.5f);
    // Words wrap at spaces and keep within the width; Hangul may break between syllables.
    for (const std::string text : {"the dark cloud rises from below", "구름위로올라가요달걀을모아보세요"}) {
        const TextLayout& l = Lay(text, {120, 300});
        EXPECT_LE(Right(l), 120.5f) << text;
        // At least two and a half line heights means three lines or more.
        EXPECT_GE(l.Extent().y, 2.5f * oneLine) << text;
    }
    // A word wider than the rectangle breaks between its letters.
    const TextLayout& word = Lay("unbreakable", {30, 300});
    EXPECT_LE(Right(word), 30.5f);
    EXPECT_EQ(word.Quads().size(), 11u);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheRectangle) {
    const Vector2 box{300, 200};
    const TextLayout& upper = Lay("Hi", box, TextAlignment::TopLeft);
    EXPECT_LE(Top(upper), 200.5f);
    EXPECT_GT(Top(upper), 180.0f);
    EXPECT_LT(upper.Quads().front().x0, 5.0f);
    const TextLayout& middle = Lay("Hi", box, TextAlignment::Centre);
    const float centreX = (middle.Quads().front().x0 + Right(middle)) * 0.5f;
    EXPECT_NEAR(centreX, 150.0f, 3.0f);
    // A centred block of height h has its top at 100 + h / 2, but the ink need not fill the line,
    // hence the wide tolerance.
    EXPECT_NEAR(Top(middle), 100 + middle.Extent().y * 0.5f, middle.Extent().y * 0.5f);
    const TextLayout& lower = Lay("Hi", box, TextAlignment::BottomRight);
    EXPECT_NEAR(Right(lower), 300.0f, 3.0f);
    EXPECT_LT(Top(lower), 30.0f);
}

TEST_F(TextLayoutTest, MarkupSizesAndColoursGlyphsAndIsNotDrawn) {
    const TextLayout& l = Lay("a<size=60>A</size><color=red>b</color>", {600, 200});
    ASSERT_EQ(l.Quads().size(), 3u);
    EXPECT_GT(l.Quads()[1].ah, 2 * l.Quads()[0].ah);
    EXPECT_FALSE(l.Quads()[0].hasColor);
    EXPECT_TRUE(l.Quads()[2].hasColor);
    EXPECT_EQ(l.Quads()[2].color, Color::Red());
}

TEST_F(TextLayoutTest, LaysOutAgainOnlyWhenSomethingChanged) {
    std::string text = "steady";
    TextLayoutInput in;
    in.text = &text;
    in.size = {200, 50};
    in.face = fonts.Face("");
    EXPECT_TRUE(layout.Update(fonts, in));
    EXPECT_FALSE(layout.Update(fonts, in));
    // The input still points at the same string, so the change has to be found in the content, not
    // in the pointer.
    text = "changed";
    EXPECT_TRUE(layout.Update(fonts, in));
    in.scale = 2.0f;
    EXPECT_TRUE(layout.Update(fonts, in));
}

TEST_F(TextLayoutTest, AMissingFontFileIsNamedOnceAndDrawsPlaceholders) {
    const TextLayout& l = Lay("ok", {200, 50}, TextAlignment::TopLeft, 20.0f, "/nowhere/Missing.ttf");
    ASSERT_EQ(l.Quads().size(), 2u);
    EXPECT_TRUE(l.Quads()[0].box);
    // Other text forces a new layout with the same missing file, yet the error stays single.
    Lay("again", {200, 50}, TextAlignment::TopLeft, 20.0f, "/nowhere/Missing.ttf");
    EXPECT_EQ(TestWorld::ErrorsContaining("The font file /nowhere/Missing.ttf cannot be read"), 1u);
}

} // namespace
} // namespace eng::test
