/*
 * Plays cinema lines on one shared label and samples its visibility and text at chosen moments of
 * game time. A ScriptData holds the text, the typing time, the time on screen and the start delay;
 * typing counts as part of the time on screen. Each ShowCinemaScript call runs its lines in turn,
 * but separate calls run side by side and can hide each other's text.
 */
#include "tests/game/UiFixture.h"

namespace {

using ui_test::UiTest;

class CinemaTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Start();
    }
    // Seconds of game time at 60 frames a second.
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
    bool LineShown() { return Shown("Txt_CinemaScript"); }
    std::string Line() { return Label("Txt_CinemaScript"); }
};

TEST_F(CinemaTest, ALineWaitsIsTypedWithItsMarkupAndIsHidden) {
    Obj("Txt_CinemaScript").SetActive(true);
    world->Get<eng::Text>("Txt_CinemaScript").Value("old");
    // Visible from 0.5 s to 3.5 s and fully typed by 1.5 s. The old text and visible label set
    // above must be cleared at once.
    Ui().ShowCinemaScript({ScriptData{"<b>Hello</b>\\nthere", 1.0f, 3.0f, 0.5f}});
    EXPECT_FALSE(LineShown());
    EXPECT_EQ(Line(), "");
    Seconds(0.4f);
    EXPECT_FALSE(LineShown()) << "the start delay";
    Seconds(0.6f);
    ASSERT_TRUE(LineShown());
    const std::string half = Line();
    EXPECT_TRUE(half.starts_with("<b>")) << half;
    // True when there is no closing tag yet or exactly one, so half-typed text never holds a
    // second.
    EXPECT_EQ(half.find("</b>"), half.rfind("</b>")) << "tags are kept whole: " << half;
    Seconds(1.0f);
    EXPECT_EQ(Line(), "<b>Hello</b>\nthere") << "a backslash-n pair is a line break";
    EXPECT_TRUE(world->Get<eng::Text>("Txt_CinemaScript").RichText());
    Seconds(2.1f);
    EXPECT_FALSE(LineShown());
}

TEST_F(CinemaTest, ALineShownShorterThanItsTypingIsHiddenUnfinished) {
    const std::string line = "A long line typed slowly";
    Ui().ShowCinemaScript({ScriptData{line, 4.0f, 1.0f, 0.0f}});
    // 0.9 s is just inside the 1 s on screen; the next step goes past it, long before the 4 s of
    // typing are done.
    Seconds(0.9f);
    EXPECT_TRUE(LineShown());
    Seconds(0.3f);
    EXPECT_FALSE(LineShown());
    EXPECT_LT(Line().size(), line.size());
}

TEST_F(CinemaTest, LinesFollowOneAnotherAndTheLabelStaysHiddenBetweenThem) {
    // The first line shows from 0 to 1 s, the second from 2 to 3 s. The checks fall at 0.5, 1.5
    // and 2.5 s.
    Ui().ShowCinemaScript({ScriptData{"one", 0.2f, 1.0f, 0.0f}, ScriptData{"two", 0.2f, 1.0f, 1.0f}});
    Seconds(0.5f);
    EXPECT_EQ(Line(), "one");
    Seconds(1.0f);
    EXPECT_FALSE(LineShown()) << "within the second line's start delay";
    Seconds(1.0f);
    EXPECT_EQ(Line(), "two");
    EXPECT_TRUE(LineShown());
}

TEST_F(CinemaTest, AnEmptyListHidesTheLabel) {
    Obj("Txt_CinemaScript").SetActive(true);
    // Both forms of the call are given nothing to show; the label has to end up hidden and empty.
    Ui().ShowCinemaScript(std::vector<ScriptData>{});
    Ui().ShowCinemaScript(0.5f, {});
    Seconds(2.0f);
    EXPECT_FALSE(LineShown());
    EXPECT_EQ(Line(), "");
}

TEST_F(CinemaTest, ALaterCallDoesNotStopAnEarlierOne) {
    Ui().ShowCinemaScript({ScriptData{"first", 0.2f, 3.0f, 0.0f}});
    Seconds(1.0f);
    // Called at 1 s with a 1 s delay, so this line is due from 2 s to 7 s, overlapping the first,
    // which ends at 3 s.
    Ui().ShowCinemaScript({ScriptData{"second", 0.2f, 5.0f, 1.0f}});
    EXPECT_FALSE(LineShown()) << "the new call hides the label";
    Seconds(1.5f);
    EXPECT_EQ(Line(), "second");
    Seconds(0.7f); // 3.2 s: the first line's time is up
    EXPECT_FALSE(LineShown()) << "the first routine still ends its line on the shared label";
}

TEST_F(CinemaTest, PlainLinesTypeForASecondAndShowForFour) {
    // The 0.5 s delay comes before each line: the first shows from 0.5 to 4.5 s, the second from 5
    // to 9 s.
    Ui().ShowCinemaScript(0.5f, {"a", "b"});
    Seconds(0.4f);
    EXPECT_FALSE(LineShown());
    Seconds(1.2f);
    EXPECT_EQ(Line(), "a");
    Seconds(3.5f); // 5.1 s: the second line is being typed
    EXPECT_TRUE(LineShown());
    Seconds(1.0f);
    EXPECT_EQ(Line(), "b");
    Seconds(3.5f);
    EXPECT_FALSE(LineShown());
}

} // namespace
