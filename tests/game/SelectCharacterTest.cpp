/*
 * Steps a character carousel forwards and backwards over generated models and checks the current
 * index, the visible models and the enabled camera. StartWith first writes the unlock table and
 * saved choice in one world, then builds the carousel scene in a second, so the carousel finds
 * them when it starts. The tests vary the number of models, the unlocked set and the saved index
 * to reach wrapping, locked choices, bad indices and an empty list.
 */
#include "tests/game/UiFixture.h"

namespace {

using ui_test::SceneOptions;
using ui_test::UiTest;

class SelectCharacterTest : public UiTest {
protected:
    // `count` models, each with its close-up camera, the carousel listing them in order.
    void StartWith(int count, const std::vector<int>& unlocked, int saved) {
        // The carousel reads the unlock table and the saved choice at its start: write them first.
        {
            Start();
            Data().IsFirstGameStart(false); // a first start would lock all but two again
            // Empties the table first, so that exactly the characters in `unlocked` are open.
            Data().CharacterUnlockDataDict({});
            for (int i : unlocked)
                Data().UnlockCharacter(i);
            // Passed on without a check, so a test can save a locked or out-of-range index.
            Data().SelectCharacterIdx(saved);
        }
        SceneOptions options;
        std::string entries;
        for (int i = 0; i < count; ++i) {
            // Doubled braces are literal braces to fmt. The text ends in a comma so that more
            // objects can follow it in the array.
            options.extraObjects += fmt::format(
                R"({{"name": "Model{0}"}}, {{"name": "Cam{0}", "components": [{{"type": "VirtualCamera"}}]}},)",
                i);
            // The separator goes before every entry but the first, so a count of 0 still gives a
            // valid empty list.
            entries +=
                fmt::format(R"({0}{{"CharacterObj": "@Model{1}", "CharacterCamera": "@Cam{1}#VirtualCamera",
                "CharacterIndex": {1}}})",
                            i ? ", " : "", i);
        }
        options.carousel = "[" + entries + "]";
        Start(options);
    }
    SelectCharacter& Carousel() { return world->Get<SelectCharacter>("Carousel"); }
    bool CameraOn(int i) { return world->Get<eng::VirtualCamera>(fmt::format("Cam{}", i)).Enabled(); }
    // Used beside CameraOn to show that the camera of the character left behind was switched off.
    int CamerasOn(int count) {
        int on = 0;
        for (int i = 0; i < count; ++i)
            on += CameraOn(i) ? 1 : 0;
        return on;
    }
};

TEST_F(SelectCharacterTest, TheArrowsSkipLockedCharactersAndWrap) {
    StartWith(7, {0, 1}, 1);
    EXPECT_EQ(Carousel().CurrIdx, 1);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Shown(fmt::format("Model{}", i)), i < 2) << i;
    // From 1 the search passes the locked 2 to 6 and wraps to 0.
    Carousel().NextCharacter();
    EXPECT_EQ(Carousel().CurrIdx, 0) << "past the locked ones to the start";
    EXPECT_TRUE(CameraOn(0));
    EXPECT_EQ(CamerasOn(7), 1);
    // From 0 the step back wraps to 6, passes the locked ones down to 2 and stops at 1.
    Carousel().BeforeCharacter();
    EXPECT_EQ(Carousel().CurrIdx, 1);
    Carousel().BeforeCharacter();
    EXPECT_EQ(Carousel().CurrIdx, 0);
    Carousel().BeforeCharacter();
    EXPECT_EQ(Carousel().CurrIdx, 1) << "wrapping from below the start";
    EXPECT_TRUE(CameraOn(1));
    EXPECT_EQ(CamerasOn(7), 1);
}

TEST_F(SelectCharacterTest, ALockedSavedChoiceShowsUntilTheCarouselIsShownAgain) {
    StartWith(4, {0, 1}, 3); // a development reset locked the saved character
    EXPECT_EQ(Carousel().CurrIdx, 3);
    EXPECT_TRUE(Shown("Model3"));
    EXPECT_TRUE(CameraOn(3));
    Carousel().NextCharacter();
    EXPECT_EQ(Carousel().CurrIdx, 0);
    // Model 3 was shown at the start despite its lock, so stepping back from 0 meets it before
    // reaching 1.
    Carousel().BeforeCharacter();
    EXPECT_EQ(Carousel().CurrIdx, 3) << "still selectable";

    Carousel().NextCharacter();
    // Switching the object off and on applies the unlock table again. Model 3 is now hidden, and
    // the next step back from 0 lands on 1.
    Obj("Carousel").SetActive(false);
    Obj("Carousel").SetActive(true);
    EXPECT_FALSE(Shown("Model3"));
    Carousel().BeforeCharacter();
    EXPECT_EQ(Carousel().CurrIdx, 1);
}

TEST_F(SelectCharacterTest, OnlyTheCurrentCharacterShownComesBackToItself) {
    StartWith(3, {}, 2);
    // With nothing unlocked, only the saved character 2 is shown. The search has to end where it
    // began, in both directions, instead of running on.
    for (auto step : {&SelectCharacter::NextCharacter, &SelectCharacter::BeforeCharacter}) {
        (Carousel().*step)();
        EXPECT_EQ(Carousel().CurrIdx, 2);
        EXPECT_TRUE(CameraOn(2));
        EXPECT_EQ(CamerasOn(3), 1);
    }
}

TEST_F(SelectCharacterTest, ASavedIndexOutsideTheListIsBroughtIntoIt) {
    struct Case {
        int saved, expected;
    };
    // With three entries 9 becomes 2 and -4 becomes 0. Wrapping 9 would give 0, so the first case
    // tells clamping from wrapping.
    for (const Case c : {Case{9, 2}, Case{-4, 0}}) {
        StartWith(3, {0, 1, 2}, c.saved);
        EXPECT_EQ(Carousel().CurrIdx, c.expected) << c.saved;
        EXPECT_TRUE(CameraOn(c.expected)) << c.saved;
    }
}

TEST_F(SelectCharacterTest, AnEmptyCarouselDoesNothing) {
    StartWith(0, {0, 1}, 1);
    EXPECT_EQ(Carousel().CurrIdx, 0);
    Carousel().NextCharacter();
    Carousel().BeforeCharacter();
    Carousel().Init();
    EXPECT_EQ(Carousel().CurrIdx, 0);
    // The screen's button takes the same step with no character to name, and the label falls back
    // to a fixed text.
    Ui().OnClick_NextCharacter();
    EXPECT_EQ(Label("Txt_CharacterName"), "None");
}

} // namespace
