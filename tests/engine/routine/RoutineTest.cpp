/*
 * Checks the life of routines, coroutines started by a behaviour: when they take steps, what they
 * wait for and what ends them. The Runner's routines log the frame number at each step, and the
 * tests advance a world at 60 frames per second and compare the log.
 */
#include "engine/scene/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

using Lines = std::vector<std::string>;

class Runner : public Behaviour {
public:
    std::vector<std::string> log;
    // One wait object awaited again on each loop, so every await must measure its half second
    // anew.
    static inline const WaitForSeconds Half{0.5f};

    Routine Counting(int steps) {
        for (int i = 0; i < steps; ++i) {
            log.push_back("step" + std::to_string(i) + "@" + std::to_string(Time::FrameCount()));
            co_await nextFrame;
        }
        log.push_back("done");
    }
    Routine HalfSeconds() {
        for (;;) {
            log.push_back("tick@" + std::to_string(Time::FrameCount()));
            co_await Half;
        }
    }
    Routine RealSeconds() {
        co_await WaitForSecondsRealtime(0.25f);
        log.push_back("real@" + std::to_string(Time::FrameCount()));
    }
    Routine StopsItself() {
        log.push_back("before");
        // The stop does not cut the running step short; code goes on to the next co_await and is
        // not resumed from there.
        StopRoutine("StopsItself");
        co_await nextFrame;
        log.push_back("never");
    }
    // The coroutine keeps only the pointer, so the flag must live as long as the routine waits.
    Routine Until(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until@" + std::to_string(Time::FrameCount()));
    }
    Routine Throws() {
        co_await nextFrame;
        throw std::runtime_error("routine failed");
    }
};

class Routines : public ::testing::Test {
protected:
    TestWorld tw;
    // Initialised from the world, so it must stay declared after it.
    Runner& r = tw.world().CreateObject("runner").AddComponent<Runner>();
};

TEST_F(Routines, FirstStepRunsInsideStartThenOncePerFrame) {
    r.StartRoutine("Counting", r.Counting(3));
    EXPECT_EQ(r.log, (Lines{"step0@0"}));
    tw.StepFrames(3);
    // Three steps need a fourth run to leave the loop: done is logged in frame 3 and the routine
    // is gone in that same frame.
    EXPECT_EQ(r.log, (Lines{"step0@0", "step1@1", "step2@2", "done"}));
    EXPECT_EQ(tw.world().Routines().Count(), 0u);
}

TEST_F(Routines, ScaledWaitsEndWhenTheTimeIsReachedAndFreezeAtScaleZero) {
    r.StartRoutine(ENG_ROUTINE(r.HalfSeconds));
    tw.StepFrames(30); // 0.5 s at 60 frames per second
    EXPECT_EQ(r.log, (Lines{"tick@0", "tick@30"}));
    Time::TimeScale(0.0f);
    // A hundred frames pass without game time. The next tick comes after 30 more, at 30 + 100 + 30
    // = 160.
    tw.StepFrames(100);
    EXPECT_EQ(r.log.size(), 2u);
    Time::TimeScale(1.0f);
    tw.StepFrames(30);
    EXPECT_EQ(r.log.back(), "tick@160");
}

TEST_F(Routines, RealTimeWaitsIgnoreTheTimeScale) {
    Time::TimeScale(0.0f);
    r.StartRoutine(ENG_ROUTINE(r.RealSeconds));
    tw.StepFrames(20);
    // A quarter of a second is 15 frames at 60 per second, even though game time stands still.
    EXPECT_EQ(r.log, (Lines{"real@15"}));
}

TEST_F(Routines, StopByNameStopsEveryCopyAndAStoppedRoutineTakesNoStep) {
    r.StartRoutine("Counting", r.Counting(10));
    r.StartRoutine("Counting", r.Counting(10));
    r.StartRoutine("StopsItself", r.StopsItself());
    // Three were started, but the one that stopped itself is no longer counted.
    EXPECT_EQ(tw.world().Routines().CountOf(r.Handle()), 2u);
    r.StopRoutine("Counting");
    tw.StepFrames(3);
    EXPECT_EQ(r.log, (Lines{"step0@0", "step0@0", "before"}));
}

TEST_F(Routines, RoutinesEndWithTheirObjectNotWithADisabledBehaviour) {
    r.StartRoutine("Counting", r.Counting(100));
    r.Enabled(false);
    // The step in this frame is the second entry, logged although the behaviour is disabled.
    tw.StepFrames(1);
    EXPECT_EQ(r.log.size(), 2u) << "a switched-off behaviour keeps its routines";
    // Deactivating the object ends the routine for good; it is not paused. Starting another on the
    // inactive object gives an empty id and an error line.
    r.GetGameObject().SetActive(false);
    tw.StepFrames(2);
    EXPECT_EQ(r.log.size(), 2u);
    EXPECT_EQ(tw.world().Routines().Count(), 0u);
    const RoutineId id = r.StartRoutine("Counting", r.Counting(1));
    EXPECT_FALSE(id);
    EXPECT_EQ(TestWorld::ErrorsContaining("could not start"), 1u);
}

TEST_F(Routines, WaitUntilIsCheckedEveryFrame) {
    bool flag = false;
    r.StartRoutine("Until", r.Until(&flag));
    tw.StepFrames(5);
    flag = true;
    tw.StepFrames(1);
    // The flag was false for five frames, so the wait ends in the sixth.
    EXPECT_EQ(r.log, (Lines{"until@6"}));
}

TEST_F(Routines, AnExceptionEndsTheRoutineWithAnErrorLine) {
    r.StartRoutine("Throws", r.Throws());
    // The throw comes in the step after the first frame. It is logged with its message and does
    // not come out of StepFrames.
    tw.StepFrames(2);
    EXPECT_EQ(TestWorld::ErrorsContaining("routine failed"), 1u);
    EXPECT_EQ(tw.world().Routines().Count(), 0u);
}

TEST_F(Routines, DestroyingTheOwnerEndsItsRoutines) {
    r.StartRoutine("Counting", r.Counting(100));
    // The routine had 100 steps to go, so only the loss of its owner can bring the count to zero.
    tw.world().Destroy(r.GetGameObject());
    tw.StepFrames(2);
    EXPECT_EQ(tw.world().Routines().Count(), 0u);
}

} // namespace
} // namespace eng::test
