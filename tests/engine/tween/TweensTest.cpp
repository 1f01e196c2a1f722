/*
 * Runs the tween library inside a test world, advancing frames of a chosen length and comparing
 * the tweened values after them. The fixture's Float starts a getter and setter tween that counts
 * its start and completion callbacks, and Sample steps the world and records the value. From there
 * the tests cover timing, loops, delays, ids and targets, callbacks that change the running set,
 * failures inside a tween, and the ready-made rotation, punch, shake and typing tweens.
 */
#include "engine/tween/Tweens.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace eng::test {
namespace {

using Values = std::vector<float>;

// Floats tweened by getter and setter; frames of a quarter second unless a case says otherwise.
class TweenLibrary : public ::testing::Test {
protected:
    // Declared before tweens, which is initialised from this world; members are initialised in
    // declaration order.
    TestWorld tw;
    Tweens& tweens = Tweens::Of(tw.world());
    float value = 0.0f;
    int completed = 0;
    int started = 0;

    // Captures a plain pointer to the float, so a target passed in must outlive the frames in
    // which the tween runs. The counters are shared by the tweens made here, whichever float they
    // move.
    Tween Float(float end, float duration, float* target = nullptr) {
        float* v = target ? target : &value;
        return tweens.To([v] { return *v; }, [v](float x) { *v = x; }, end, duration)
            .WhenComplete([this] { ++completed; })
            .WhenStarted([this] { ++started; });
    }
    // Records after each step, so the first entry is the value one frame in, not the starting
    // value.
    Values Sample(int frames, double delta = 0.25) {
        Values out;
        for (int i = 0; i < frames; ++i) {
            tw.StepFrames(1, delta);
            out.push_back(value);
        }
        return out;
    }
};

TEST_F(TweenLibrary, ValueMovesFromWhatTheGetterReadsWhenPlayStarts) {
    Float(10.0f, 1.0f);
    value = 2.0f; // read at the first frame, not at creation
    // The distance is 10 - 2 = 8, which makes 2 per quarter second.
    EXPECT_EQ(Sample(4), (Values{4.0f, 6.0f, 8.0f, 10.0f}));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(TweenLibrary, LoopModes) {
    struct Case {
        LoopMode mode;
        int loops;
        Values everyHalfSecond;
        int completed;
    };
    // A boundary between cycles already shows the next cycle's start: Restart reads 0 at one
    // second, not 10. The last boundary keeps the end value instead. Five samples cover 2.5
    // seconds, so three Yoyo cycles are still unfinished, while Incremental starts each cycle
    // where the one before ended.
    const Case cases[] = {
        {LoopMode::Restart, 2, {5, 0, 5, 10, 10}, 1},
        {LoopMode::Yoyo, 2, {5, 10, 5, 0, 0}, 1},
        {LoopMode::Yoyo, 3, {5, 10, 5, 0, 5}, 0},
        {LoopMode::Incremental, 2, {5, 10, 15, 20, 20}, 1},
        {LoopMode::Incremental, -1, {5, 10, 15, 20, 25}, 0},
        {LoopMode::Restart, 0, {5, 10, 10, 10, 10}, 1}, // no loops counts as one cycle
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(static_cast<int>(c.mode)) + " x" + std::to_string(c.loops);
        value = 0.0f;
        completed = 0;
        Float(10.0f, 1.0f).WithLoops(c.loops, c.mode).WithId("loop");
        EXPECT_EQ(Sample(5, 0.5), c.everyHalfSecond) << label;
        EXPECT_EQ(completed, c.completed) << label;
        // Unfinished cases would go on writing the shared value during the next case.
        tweens.Kill("loop");
    }
}

TEST_F(TweenLibrary, ASumOfFixedStepsReachesTheEndOnTime) {
    // 0.7 as a float is a little less than 0.7; ten of them still end a tween of 7 s and a delay of 7 s.
    Float(1.0f, 7.0f);
    tw.StepFrames(10, 0.7);
    EXPECT_EQ(completed, 1);
    // The first tween has already raised started to 1. The tenth frame uses up this delay and
    // fires the second start, and the eleventh plays the whole 0.7 seconds.
    Float(1.0f, 0.7f).WithDelay(7.0f);
    tw.StepFrames(10, 0.7);
    EXPECT_EQ(started, 2);
    tw.StepFrames(1, 0.7);
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenLibrary, EndlessTweenNeverCompletes) {
    Float(1.0f, 0.5f).WithLoops(-1, LoopMode::Yoyo).WithId("endless");
    // 100 seconds are 200 cycles of half a second.
    tw.StepFrames(400, 0.25);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(tweens.IsTweening("endless"));
}

TEST_F(TweenLibrary, DelayHoldsTheValueAndTheStartCallbackUntilItEnds) {
    Float(10.0f, 1.0f).WithDelay(0.5f).WithId("late");
    EXPECT_TRUE(tweens.IsTweening("late")); // from creation, through the delay
    EXPECT_EQ(Sample(1), (Values{0.0f}));
    EXPECT_EQ(started, 0);
    value = 4.0f;                         // the start value is read once the delay is over
    EXPECT_EQ(Sample(1), (Values{4.0f})); // the delay ends exactly here: nothing is left to move by
    EXPECT_EQ(started, 1);
    // From 4 to 10 in four frames is 1.5 a frame.
    EXPECT_EQ(Sample(4), (Values{5.5f, 7.0f, 8.5f, 10.0f}));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tweens.IsTweening("late"));
}

TEST_F(TweenLibrary, TheRestOfAFrameBeyondTheDelayCounts) {
    Float(10.0f, 1.0f).WithDelay(0.1f);
    // 0.25 - 0.1 leaves 0.15 seconds of a one second tween, hence 1.5 of 10.
    EXPECT_EQ(Sample(1), (Values{1.5f}));
}

TEST_F(TweenLibrary, KillByIdEndsEveryCarrierWithoutCallbacksAndLeavesTheValue) {
    float other = 0.0f;
    Float(10.0f, 1.0f).WithId("a");
    Float(10.0f, 1.0f, &other).WithId("a");
    float third = 0.0f;
    Float(10.0f, 1.0f, &third).WithId("b");
    tw.StepFrames(1, 0.25);
    // Kill returns the number of tweens it ended, so a second call with the same id finds none.
    EXPECT_EQ(tweens.Kill("a"), 2);
    EXPECT_EQ(tweens.Kill("a"), 0);
    EXPECT_FALSE(tweens.IsTweening("a"));
    EXPECT_TRUE(tweens.IsTweening("b"));
    tw.StepFrames(8, 0.25);
    // Both killed floats stay where one quarter second took them; the single completion comes from
    // "b".
    EXPECT_EQ(value, 2.5f);
    EXPECT_EQ(other, 2.5f);
    EXPECT_EQ(third, 10.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenLibrary, HandleKillAndIdChange) {
    Tween t = Float(10.0f, 1.0f).WithId("first");
    // A tween carries one id at a time, so a new one replaces the old.
    t.WithId("second");
    EXPECT_FALSE(tweens.IsTweening("first"));
    EXPECT_TRUE(tweens.IsTweening("second"));
    EXPECT_TRUE(t.IsActive());
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(tweens.IsTweening("second"));
    t.WithId("third").WithDelay(1.0f); // a handle to an ended tween does nothing
    EXPECT_FALSE(tweens.IsTweening("third"));
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(TweenLibrary, KillAndRestartByTarget) {
    GameObject& go = tw.world().CreateObject("mover");
    Transform& t = go.GetTransform();
    // The getter and setter go through a Ref instead of holding the transform directly.
    const Ref<Transform> ref(t);
    tweens
        .To([ref] { return ref->LocalPosition(); }, [ref](Vector3 v) { ref->LocalPosition(v); }, {4, 0, 0},
            1.0f)
        .WithTarget(t);
    // The punch gets the transform as its target by itself, which is why the restart below finds
    // two tweens.
    tweens.PunchLocalScale(t, {1, 1, 1}, 1.0f, 5, 1.0f);
    Float(10.0f, 1.0f).WithId("unrelated");
    tw.StepFrames(2, 0.25);
    // Half of the way to 4 after half a second.
    EXPECT_EQ(t.LocalPosition(), Vector3(2, 0, 0));

    // Restarting writes the start value again and waits out nothing here (no delay).
    EXPECT_EQ(tweens.RestartTarget(go), 2);
    EXPECT_EQ(t.LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(t.LocalScale(), Vector3::One());
    tw.StepFrames(1, 0.25);
    EXPECT_EQ(t.LocalPosition(), Vector3(1, 0, 0));

    // A game object stands for the tweens on its components.
    EXPECT_EQ(tweens.KillTarget(go), 2);
    // Both tweens were already ended through the game object.
    EXPECT_EQ(tweens.KillTarget(t), 0);
    EXPECT_TRUE(tweens.IsTweening("unrelated"));
    tw.StepFrames(4, 0.25);
    // A killed tween leaves the position where the restarted quarter second had put it.
    EXPECT_EQ(t.LocalPosition(), Vector3(1, 0, 0));
}

TEST_F(TweenLibrary, RestartIncludesTheDelay) {
    Text& label = tw.world().CreateObject("label").AddComponent<Text>();
    // Four characters in one second make one a frame once the delay is over.
    tweens.TypeText(label, "abcd", 1.0f, false).WithDelay(0.5f);
    tw.StepFrames(4, 0.25); // 0.5 s delay, then half the line
    EXPECT_EQ(label.Value(), "ab");
    tweens.RestartTarget(label);
    // The restart clears the label at once, before the next frame.
    EXPECT_EQ(label.Value(), "");
    tw.StepFrames(2, 0.25);
    // These two frames only wait out the delay again; without that the label would already show
    // "ab".
    EXPECT_EQ(label.Value(), "");
    tw.StepFrames(4, 0.25);
    EXPECT_EQ(label.Value(), "abcd");
}

TEST_F(TweenLibrary, CompletionCallbackCanReplaceTheTweenUnderTheSameId) {
    float second = 0.0f;
    // A second WhenComplete replaces the one set by Float, so this callback counts for itself. If
    // both ran, completed would be 2.
    Float(1.0f, 0.25f).WithId("key").WhenComplete([&] {
        ++completed;
        Float(5.0f, 0.5f, &second).WithId("key");
    });
    tw.StepFrames(1, 0.25);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(tweens.IsTweening("key")); // the completed one left by its handle, not by its id
    EXPECT_EQ(second, 0.0f);               // a tween started by a callback moves from the next frame
    tw.StepFrames(2, 0.25);
    EXPECT_EQ(second, 5.0f);
    EXPECT_FALSE(tweens.IsTweening("key"));
}

TEST_F(TweenLibrary, CallbacksMayKillTweensOfTheSamePass) {
    // Stays 0 because tweens are stepped in the order of their creation, and the one that kills it
    // was created earlier.
    float later = 0.0f;
    // The start callback kills its own tween: it never moves.
    Float(10.0f, 1.0f).WithId("self").WhenStarted([&] { tweens.Kill("self"); });
    // A completion kills a tween further down the list before it is stepped.
    float first = 0.0f;
    Float(1.0f, 0.25f, &first).WhenComplete([&] { tweens.Kill("later"); });
    Float(10.0f, 1.0f, &later).WithId("later");
    tw.StepFrames(3, 0.25);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(first, 1.0f);
    EXPECT_EQ(later, 0.0f);
    // Two tweens were killed and one completed, so none may be left behind.
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(TweenLibrary, TimeScaleZeroFreezesScaledTweensOnly) {
    float real = 0.0f;
    Float(10.0f, 1.0f);
    Float(10.0f, 1.0f, &real).InRealTime();
    Time::TimeScale(0.0f);
    // StepFrames takes real seconds. Half a second moves the real time tween to 5, while the
    // scaled one gets a delta of 0.
    tw.StepFrames(2, 0.25);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(real, 5.0f);
    Time::TimeScale(2.0f);
    tw.StepFrames(1, 0.25);
    // At double speed the quarter second counts as half a second for the scaled tween and stays a
    // quarter for the other.
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(real, 7.5f);
}

TEST_F(TweenLibrary, ZeroDuration) {
    // A counted tween takes its final value and completes on its first frame.
    Float(10.0f, 0.0f).WithLoops(3, LoopMode::Incremental);
    tw.StepFrames(1, 0.25);
    // Three cycles that add 10 each.
    EXPECT_EQ(value, 30.0f);
    EXPECT_EQ(completed, 1);
    // An endless one plays one cycle a frame and never hangs the frame.
    value = 0.0f;
    Float(10.0f, 0.0f).WithLoops(-1, LoopMode::Yoyo);
    // Each frame shows the end of one Yoyo cycle, there and back.
    EXPECT_EQ(Sample(3), (Values{10.0f, 0.0f, 10.0f}));
    // Still the completion of the counted tween above.
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenLibrary, CurvesEaseAndAnEmptyCurveEasesLinearly) {
    Float(8.0f, 1.0f).WithId("empty").WithCurve(AnimationCurve{});
    EXPECT_EQ(Sample(1), (Values{2.0f}));
    // Ended before the value is reset, or the old tween would keep writing to it alongside the
    // next one.
    tweens.Kill("empty");
    value = 0.0f;
    const AnimationCurve curve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    Float(8.0f, 1.0f).WithId("curved").WithCurve(curve);
    EXPECT_NEAR(Sample(1)[0], 8.0f * curve.Evaluate(0.25f), 1e-5f);
    // A standard ease given later replaces the curve.
    tweens.Kill("curved");
    value = 0.0f;
    Float(8.0f, 1.0f).WithCurve(curve).WithEase(Ease::InQuad);
    // The square of the elapsed part times 8: 0.0625 gives 0.5 and 0.25 gives 2.
    EXPECT_EQ(Sample(2), (Values{0.5f, 2.0f}));
}

TEST_F(TweenLibrary, ATweenWhoseTargetIsDestroyedEndsSilently) {
    GameObject& go = tw.world().CreateObject("gone");
    tweens.PunchLocalPosition(go.GetTransform(), {1, 0, 0}, 1.0f, 2, 1.0f).WithId("punch").WhenComplete([&] {
        ++completed;
    });
    tw.StepFrames(1, 0.25);
    tw.world().DestroyImmediate(go);
    // 25 seconds are far beyond the punch's one second, so a tween that had survived would have
    // completed by now.
    tw.StepFrames(100, 0.25);
    EXPECT_FALSE(tweens.IsTweening("punch"));
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(TestWorld::Errors().empty());
}

TEST_F(TweenLibrary, AThrowingSetterEndsOnlyItsTween) {
    tweens.To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter failed"); }, 1.0f, 1.0f)
        .WithId("broken");
    Float(10.0f, 1.0f);
    tw.StepFrames(4, 0.25);
    EXPECT_FALSE(tweens.IsTweening("broken"));
    // One error over four frames shows that the tween ended at its first throw. The float tween
    // created after it still runs to its end.
    EXPECT_EQ(TestWorld::ErrorsContaining("setter failed"), 1u);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenLibrary, QuittingFromACallbackEndsEveryTween) {
    float other = 0.0f;
    Float(1.0f, 0.25f).WhenComplete([&] { tw.world().Quit(); });
    Float(10.0f, 1.0f, &other);
    tw.StepFrames(2, 0.25);
    EXPECT_EQ(tweens.LiveCount(), 0u);
    // The quit comes from an earlier tween in the first frame, so this one is never stepped, not
    // even in the second frame.
    EXPECT_EQ(other, 0.0f);
}

TEST_F(TweenLibrary, VectorAndColourValues) {
    Vector2 v2;
    Color c = Color::Black();
    tweens.To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2(4, -4), 1.0f);
    tweens.To([&] { return c; }, [&](Color x) { c = x; }, Color(1, 0.5f, 0, 0), 1.0f);
    tw.StepFrames(2, 0.25);
    EXPECT_EQ(v2, Vector2(2, -2));
    // Black starts with an alpha of 1, so halfway to 0 it is 0.5: alpha is tweened like the other
    // channels.
    EXPECT_EQ(c, Color(0.5f, 0.25f, 0, 0.5f));
}

// Rotations: where each mode is halfway, and where it ends.
TEST_F(TweenLibrary, RotationModes) {
    struct Case {
        RotationMode mode;
        Vector3 start, end;
        float halfwayZ;
    };
    // Fast takes the shorter way round: 350 to 10 passes through 0, and 0 to 270 turns back by 90,
    // which is 315 halfway. FastBeyond360 follows the numbers as given, so 540 is a turn and a
    // half. LocalAxisAdd treats the end as an amount to add: 30 + 300 / 2 = 180.
    for (auto c : {Case{RotationMode::Fast, {0, 0, 350}, {0, 0, 10}, 0},
                   Case{RotationMode::Fast, {0, 0, 0}, {0, 0, 270}, 315},
                   Case{RotationMode::FastBeyond360, {0, 0, 0}, {0, 0, 270}, 135},
                   Case{RotationMode::FastBeyond360, {0, 0, 0}, {0, 0, 540}, 270},
                   Case{RotationMode::LocalAxisAdd, {0, 0, 30}, {0, 0, 300}, 180}}) {
        Transform& t = tw.world().CreateObject("spinner").GetTransform();
        t.LocalEulerAngles(c.start);
        tweens.RotateLocal(t, c.end, 1.0f, c.mode);
        tw.StepFrames(2, 0.25);
        EXPECT_NEAR(t.LocalEulerAngles().z, c.halfwayZ, 1e-3f)
            << static_cast<int>(c.mode) << " to " << c.end.z;
        tw.StepFrames(2, 0.25);
        // Adding the angles gives the right end rotation because the cases turn about z alone.
        const Vector3 endAngles = c.mode == RotationMode::LocalAxisAdd ? c.start + c.end : c.end;
        EXPECT_EQ(t.LocalRotation(), Quaternion::Euler(endAngles)) << static_cast<int>(c.mode);
    }
}

TEST_F(TweenLibrary, AxisAddModesTurnAboutWorldOrOwnAxes) {
    const Quaternion start = Quaternion::Euler(0, 90, 0);
    const Vector3 add(90, 0, 0);
    struct Case {
        RotationMode mode;
        bool local;
        Quaternion expected;
    };
    // Factors on the left turn about the world's axes, factors on the right about the object's
    // own. The result is compared as a world rotation in all four cases, so RotateLocal must
    // convert for the turned parent to reach the same end.
    for (auto c : {Case{RotationMode::WorldAxisAdd, false, Quaternion::Euler(add) * start},
                   Case{RotationMode::LocalAxisAdd, false, start * Quaternion::Euler(add)},
                   Case{RotationMode::WorldAxisAdd, true, Quaternion::Euler(add) * start},
                   Case{RotationMode::LocalAxisAdd, true, start * Quaternion::Euler(add)}}) {
        // Under a turned parent, so that local and world rotations differ.
        Transform& parent = tw.world().CreateObject("parent").GetTransform();
        parent.Rotation(Quaternion::Euler(0, 0, 45));
        Transform& t = tw.world().CreateObject("child").GetTransform();
        t.SetParent(&parent);
        // Set after parenting, so that the world rotation is the start value despite the parent's
        // 45 degrees.
        t.Rotation(start);
        if (c.local)
            tweens.RotateLocal(t, add, 1.0f, c.mode);
        else
            tweens.Rotate(t, add, 1.0f, c.mode);
        tw.StepFrames(4, 0.25);
        EXPECT_EQ(t.Rotation(), c.expected) << static_cast<int>(c.mode) << (c.local ? " local" : " world");
    }
}

TEST_F(TweenLibrary, RotationIncrementalLoopsKeepTurning) {
    Transform& t = tw.world().CreateObject("wheel").GetTransform();
    tweens.RotateLocal(t, {0, 0, 90}, 1.0f, RotationMode::FastBeyond360).WithLoops(-1, LoopMode::Incremental);
    tw.StepFrames(10, 0.25); // two and a half turns of 90
    // Loops that began again from the start angle would read 45 here.
    EXPECT_NEAR(t.LocalEulerAngles().z, 225.0f, 1e-3f);
}

TEST_F(TweenLibrary, PunchLeavesByThePunchAndReturnsToRest) {
    struct Case {
        int vibrato;
        float elasticity;
    };
    // Covers a single swing, many swings, no swing past rest, and a vibrato of 0, which must still
    // give a full punch.
    for (auto c : {Case{1, 1.0f}, Case{10, 1.0f}, Case{10, 0.0f}, Case{0, 0.5f}}) {
        Transform& t = tw.world().CreateObject("punched").GetTransform();
        t.LocalPosition({1, 1, 1});
        tweens.PunchLocalPosition(t, {2, 0, 0}, 1.0f, c.vibrato, c.elasticity);
        float highest = 1.0f;
        float lowest = 1.0f;
        for (int i = 0; i < 1000; ++i) {
            // Steps of a millisecond, because the peak is short and longer frames could jump over
            // it.
            tw.StepFrames(1, 0.001);
            highest = std::max(highest, t.LocalPosition().x);
            lowest = std::min(lowest, t.LocalPosition().x);
            EXPECT_EQ(t.LocalPosition().y, 1.0f);
        }
        const std::string label = std::to_string(c.vibrato) + "/" + std::to_string(c.elasticity);
        // Rest at 1 plus the punch of 2.
        EXPECT_NEAR(highest, 3.0f, 0.01f) << label;
        // Elasticity decides how far the value swings to the other side of rest. With 0 it never
        // drops below 1; with 0.5 it has to fall below 0.85.
        if (c.elasticity == 0.0f)
            EXPECT_GE(lowest, 1.0f) << label;
        else
            EXPECT_LT(lowest, 1.0f - 0.3f * c.elasticity) << label;
        // The end must be the rest position itself, not the last small swing.
        EXPECT_EQ(t.LocalPosition(), Vector3(1, 1, 1)) << label;
    }
}

TEST_F(TweenLibrary, ShakeStaysWithinItsStrengthAndEndsAtRest) {
    Transform& t = tw.world().CreateObject("camera").GetTransform();
    t.LocalPosition({0, 5, 0});
    bool done = false;
    tweens.ShakeLocalPosition(t, 0.8f, 1.0f, 20, 90.0f, true).WithEase(Ease::OutQuad).WhenComplete([&] {
        done = true;
    });
    float farthest = 0.0f;
    // 48 frames of a sixtieth are exactly the 0.8 seconds, so a completion that came a frame late
    // would fail the check below.
    for (int i = 0; i < 48 && !done; ++i) {
        tw.StepFrames(1, 1.0 / 60.0);
        farthest = std::max(farthest, Vector3::Distance(t.LocalPosition(), {0, 5, 0}));
    }
    EXPECT_TRUE(done);
    // The lower bound proves that the object really moved; the upper one is the strength of 1 with
    // a little room for rounding.
    EXPECT_GT(farthest, 0.3f);
    EXPECT_LE(farthest, 1.0f + 1e-4f);
    EXPECT_EQ(t.LocalPosition(), Vector3(0, 5, 0));
}

TEST_F(TweenLibrary, TextTypingAppliesMarkupAndNeverTypesItOut) {
    Text& label = tw.world().CreateObject("label").AddComponent<Text>();
    label.Value("old text");
    // The markup leaves five visible characters, the blank included, so a frame of 0.2 seconds
    // types one.
    tweens.TypeText(label, "<b>Hi</b> yo", 1.0f, true);
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        tw.StepFrames(1, 0.2);
        shown.push_back(label.Value());
    }
    // Tags opened so far are closed in each partial text, and the old text is gone from the first
    // frame on.
    EXPECT_EQ(shown, (std::vector<std::string>{"<b>H</b>", "<b>Hi</b>", "<b>Hi</b> ", "<b>Hi</b> y",
                                               "<b>Hi</b> yo"}));
}

} // namespace
} // namespace eng::test
