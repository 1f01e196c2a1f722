/*
 * Drives UIManager's screen fade frame by frame and checks how long it covers, holds and uncovers,
 * when its two callbacks run, and what a second fade does to one still under way. A test starts a
 * fade, mostly through FadeWith, which counts the callbacks in a Calls, then steps frames until a
 * phase ends. Lengths are asserted as frame counts at 60 frames a second, with a frame or two of
 * slack. The start-up fade has to finish before a test begins its own, so the set-up settles the
 * scene first.
 */
#include "tests/game/UiFixture.h"

namespace {

using ui_test::UiTest;

class FadeTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Start();
        Settle();
    }
    // Counts of each callback's calls, and a fade that records into them.
    struct Calls {
        int out = 0, in = 0;
    };
    // The callbacks keep a reference to calls, so it must stay alive while frames are stepped that
    // could still run them.
    void FadeWith(Calls& calls, float hold = 1.0f, float speed = 1.0f, bool early = true) {
        Ui().FadeInOut(
            hold, [&calls] { ++calls.out; }, [&calls] { ++calls.in; }, speed, early);
    }
    // Steps before it tests, so the result is at least 1 even when done holds already. On reaching
    // the limit it records a failure but lets the test go on with the limit as the count.
    int StepUntil(const std::function<bool()>& done, int limit = 1000) {
        for (int frames = 1; frames <= limit; ++frames) {
            Step();
            if (done())
                return frames;
        }
        ADD_FAILURE() << "not within " << limit << " frames";
        return limit;
    }
};

TEST_F(FadeTest, CoversThenHoldsThenUncoversWithEachCallbackOnce) {
    ASSERT_FALSE(Obj("Fade").ActiveSelf()) << "the start-up fade has ended";
    Calls calls;
    FadeWith(calls);
    EXPECT_TRUE(Obj("Fade").ActiveSelf());
    EXPECT_FALSE(Ui().IsCompleteFadeOut);
    EXPECT_EQ(calls.out, 0);

    const int covering = StepUntil([&] { return calls.out == 1; });
    EXPECT_NEAR(covering, 60, 2) << "one second at speed 1";
    EXPECT_TRUE(Ui().IsCompleteFadeOut);
    EXPECT_GE(Alpha(), 1.0f);
    // The first alpha below 1 marks the end of the hold, so this count includes the first
    // uncovering frame.
    const int holding = StepUntil([&] { return Alpha() < 1.0f; });
    EXPECT_NEAR(holding, 60, 1);
    const int uncovering = StepUntil([&] { return calls.in == 1; });
    EXPECT_NEAR(uncovering, 60, 2);
    EXPECT_TRUE(Ui().IsCompleteFadeIn);
    EXPECT_FALSE(Obj("Fade").ActiveSelf());
    // Longer than a whole fade of about 180 frames, so a repeated callback would show up in the
    // counts.
    Step(200);
    EXPECT_EQ(calls.out, 1);
    EXPECT_EQ(calls.in, 1);
}

// The step is chosen to miss 1: from 0, 66 steps give 0.99 and the next goes past it, so a clamped
// alpha would fail the check.
TEST_F(FadeTest, AlphaIsNotClampedAtEitherEnd) {
    Calls calls;
    FadeWith(calls, 0.1f, 0.9f); // 0.015 a frame: 67 steps reach 1.005
    StepUntil([&] { return calls.out == 1; });
    EXPECT_GT(Alpha(), 1.0f);
    StepUntil([&] { return calls.in == 1; });
    EXPECT_LT(Alpha(), 0.0f);

    Calls next;
    FadeWith(next);
    EXPECT_GT(Alpha(), -0.01f) << "the next fade starts from where the last one stopped";
    EXPECT_LT(Alpha(), 0.02f);
}

TEST_F(FadeTest, TheCoveredCallbackNeverRunsInsideTheCall) {
    // An alpha already past 1 leaves nothing to cover, which is the one situation where the
    // callback could run before FadeInOut returns.
    world->Get<eng::Image>("Fade").Color({0, 0, 0, 1.2f});
    Calls calls;
    FadeWith(calls);
    EXPECT_EQ(calls.out, 0) << "covered already, yet the caller finishes first";
    Step();
    EXPECT_EQ(calls.out, 1);
}

TEST_F(FadeTest, HoldLengthAndTheLateCallback) {
    struct Case {
        float hold;
        bool early;
        int framesFromCallbackToUncover;
    };
    // An early callback runs when the cover is complete, so the hold still lies ahead: 0.5 s is 30
    // frames, 1 s is 60. A late one runs after the hold, leaving 0.
    for (const Case c : {Case{0.5f, true, 30}, Case{1.0f, true, 60}, Case{1.0f, false, 0}}) {
        Calls calls;
        FadeWith(calls, c.hold, 1.0f, c.early);
        StepUntil([&] { return Ui().IsCompleteFadeOut; });
        EXPECT_EQ(calls.out, c.early ? 1 : 0) << c.hold << c.early;
        if (!c.early) {
            EXPECT_NEAR(StepUntil([&] { return calls.out == 1; }), 60, 1) << "after the hold";
        }
        // The frame that first shows alpha below 1 belongs to the uncovering, so it is taken off
        // to leave the hold alone.
        const int frames = StepUntil([&] { return Alpha() < 1.0f; }) - 1;
        EXPECT_NEAR(frames, c.framesFromCallbackToUncover, 1) << c.hold << c.early;
        StepUntil([&] { return calls.in == 1; });
    }
}

TEST_F(FadeTest, ANewFadeWhileUncoveringReplacesTheOld) {
    Calls first, second;
    FadeWith(first);
    StepUntil([&] { return first.out == 1; });
    StepUntil([&] { return Alpha() < 0.5f; });
    const float alpha = Alpha();
    FadeWith(second, 1.0f, 2.0f);
    Step();
    EXPECT_GT(Alpha(), alpha) << "darkens again from the current alpha";
    StepUntil([&] { return second.in == 1; });
    // Outlasts what the replaced fade had left, about 30 frames, so a late call from it would be
    // counted.
    Step(300);
    EXPECT_EQ(first.out, 1);
    EXPECT_EQ(first.in, 0) << "the replaced fade calls nothing more";
    EXPECT_EQ(second.out, 1);
    EXPECT_EQ(second.in, 1);
    EXPECT_FALSE(Obj("Fade").ActiveSelf());
}

TEST_F(FadeTest, AFadeStartedFromTheCoveredCallbackEndsTheOldOne) {
    Calls first, second;
    Ui().FadeInOut(
        1.0f,
        [&] {
            ++first.out;
            // Alpha is at least 1 here, so the new fade has no covering to do and goes straight to
            // its callback and its own hold.
            FadeWith(second);
        },
        [&] { ++first.in; }, 1.0f, true);
    StepUntil([&] { return first.out == 1; });
    EXPECT_EQ(second.out, 0);
    Step();
    EXPECT_EQ(second.out, 1) << "the screen is covered: the new fade calls back in the next frame";
    // One hold (the new fade's), then one uncovering.
    EXPECT_NEAR(StepUntil([&] { return Alpha() < 1.0f; }), 60, 1);
    StepUntil([&] { return second.in == 1; });
    Step(300);
    EXPECT_EQ(first.out, 1);
    EXPECT_EQ(first.in, 0);
    EXPECT_EQ(second.out, 1);
    EXPECT_EQ(second.in, 1);
    EXPECT_FALSE(Obj("Fade").ActiveSelf());
}

TEST_F(FadeTest, TwoCallsInOneFrameRunOneTransitionWithTheLaterArguments) {
    Calls first, second;
    FadeWith(first, 1.0f, 1.0f);
    FadeWith(second, 0.5f, 2.0f);
    EXPECT_FLOAT_EQ(Ui().FadeSpeed, 2.0f);
    // Covering takes 60 frames at speed 1 and 30 at speed 2, so the count shows which call's speed
    // is in force.
    EXPECT_NEAR(StepUntil([&] { return second.out == 1; }), 30, 1) << "at the later speed";
    StepUntil([&] { return second.in == 1; });
    Step(300);
    EXPECT_EQ(first.out + first.in, 0);
    EXPECT_EQ(second.out, 1);
    EXPECT_EQ(second.in, 1);
}

TEST_F(FadeTest, ACallbackThatStartsAFadeFromTheUncoveredCallbackKeepsTheCover) {
    Calls second;
    int firstIn = 0;
    Ui().FadeInOut(
        0.1f, {},
        [&] {
            ++firstIn;
            FadeWith(second);
        },
        1.0f, true);
    StepUntil([&] { return firstIn == 1; });
    // A finished fade leaves the Fade object inactive. When its last callback starts another fade,
    // the ending one must not hide the object that the new one needs.
    EXPECT_TRUE(Obj("Fade").ActiveSelf()) << "the new fade owns the cover now";
    StepUntil([&] { return second.in == 1; });
    EXPECT_EQ(second.out, 1);
    EXPECT_FALSE(Obj("Fade").ActiveSelf());
}

TEST_F(FadeTest, TimeScaleZeroFreezesTheFadeAndItsHold) {
    Calls calls;
    FadeWith(calls);
    Step(20);
    world->world().GetClock().TimeScale(0.0f);
    const float alpha = Alpha();
    // Unscaled, 300 frames would be enough for the whole fade, so an unchanged alpha shows that it
    // runs on scaled time.
    Step(300);
    EXPECT_FLOAT_EQ(Alpha(), alpha);
    EXPECT_EQ(calls.out, 0);
    world->world().GetClock().TimeScale(1.0f);
    StepUntil([&] { return calls.out == 1; });
    world->world().GetClock().TimeScale(0.0f);
    Step(300);
    EXPECT_GE(Alpha(), 1.0f) << "the hold stands still too";
    world->world().GetClock().TimeScale(1.0f);
    StepUntil([&] { return calls.in == 1; });
}

} // namespace
