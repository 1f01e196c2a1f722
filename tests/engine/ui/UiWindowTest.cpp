// Draws canvases through the window presenter (under a display, or SDL's offscreen driver without
// one); skips where no OpenGL 3.3 context can be made.
#include "engine/render/Presenter.h"
#include "engine/render/PresenterError.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawPass.h"
#include "tests/support/TestPresenter.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>

namespace eng::test {
namespace {

// A 160x120 frame: a blue background, a red square at 20..60 from the bottom-left, a label in the
// top-right quarter and a black cover over everything, clear at first.
constexpr const char* Scene = R"({"objects": [
    {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera", "BackgroundColor": [0, 0, 1]}]},
    {"name": "C", "components": [{"type": "Canvas"}], "children": [
      {"name": "Square", "components": [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0],
                                         "Pivot": [0, 0], "AnchoredPosition": [20, 20], "SizeDelta": [40, 40]},
                                        {"type": "Image", "Color": [1, 0, 0, 1]}]},
      {"name": "Label", "components": [{"type": "RectTransform", "AnchorMin": [1, 1], "AnchorMax": [1, 1],
                                        "Pivot": [1, 1], "SizeDelta": [70, 50]},
                                       {"type": "Text", "Value": "", "FontSize": 28, "Color": [1, 1, 1, 1]}]},
      {"name": "Cover", "components": [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1],
                                        "SizeDelta": [0, 0]}, {"type": "Image", "Color": [0, 0, 0, 0]}]}]}]})";

class UiWindow : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderTypes(TypeRegistry::Default());
        RegisterUiTypes(TypeRegistry::Default());
        tw.LoadScene(Scene);
        if (const auto failed = OpenTestPresenter(presenter, tw.world(), 160, 120))
            GTEST_SKIP() << "no GL context: " << *failed;
        AttachUi(*presenter, tw.world());
    }
    Screenshot Frame() {
        EXPECT_TRUE(presenter->Frame(1.0 / 60.0));
        return presenter->Capture();
    }
    // Pixels of the frame's top-right quarter brighter than the background in red and green.
    static int LabelPixels(const Screenshot& shot) {
        int n = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 80; x < 160; ++x)
                n += shot.Pixel(x, y).r > 0.5f && shot.Pixel(x, y).g > 0.5f;
        return n;
    }

    TestWorld tw;
    std::optional<Presenter> presenter;
};

TEST_F(UiWindow, AnImageShowsItsColourAtItsRectangle) {
    const Screenshot shot = Frame();
    // Rows of a screenshot count from the top: the square covers rows 60..99.
    EXPECT_EQ(shot.Pixel(40, 80), Color::Red());
    EXPECT_EQ(shot.Pixel(21, 99), Color::Red()) << "its bottom-left corner pixel";
    EXPECT_EQ(shot.Pixel(19, 80), Color::Blue()) << "left of it";
    EXPECT_EQ(shot.Pixel(40, 58), Color::Blue()) << "above it";
}

TEST_F(UiWindow, ALabelDrawsGlyphPixels) {
    if (!std::filesystem::exists(FontLibrary::DefaultFiles()[0]))
        GTEST_SKIP() << "the default font is not installed";
    EXPECT_EQ(LabelPixels(Frame()), 0);
    tw.Get<Text>("C/Label").Value("구름 Hi");
    const int lit = LabelPixels(Frame());
    EXPECT_GT(lit, 60);
    EXPECT_LT(lit, 70 * 50 / 2) << "glyphs, not a filled box";
}

TEST_F(UiWindow, AFullScreenImagesAlphaDarkensTheFrameAndIsClampedWhenDrawn) {
    Image& cover = tw.Get<Image>("C/Cover");
    struct Case {
        float alpha;
        float blue; // what remains of the blue background
    };
    for (const Case& c :
         {Case{0.0f, 1.0f}, Case{0.5f, 0.5f}, Case{1.0f, 0.0f}, Case{1.7f, 0.0f}, Case{-0.4f, 1.0f}}) {
        cover.Color(Color(0, 0, 0, c.alpha));
        const Screenshot shot = Frame();
        EXPECT_NEAR(shot.Pixel(120, 100).b, c.blue, 2.0f / 255.0f) << "alpha " << c.alpha;
        EXPECT_NEAR(shot.Pixel(40, 80).r, c.blue, 2.0f / 255.0f)
            << "the square under the cover, alpha " << c.alpha;
        EXPECT_FLOAT_EQ(cover.Color().a, c.alpha) << "kept as written";
    }
}

TEST_F(UiWindow, AMissingSpriteIsNamedOnceAndDrawsAPlaceholder) {
    tw.Get<Image>("C/Square").Sprite("Sprites/NoSuchSprite.png");
    Frame();
    const Screenshot shot = Frame();
    EXPECT_EQ(TestWorld::ErrorsContaining("NoSuchSprite.png cannot be read"), 1u);
    EXPECT_NE(shot.Pixel(40, 80), Color::Blue()) << "something is drawn where the sprite goes";
}

} // namespace
} // namespace eng::test
