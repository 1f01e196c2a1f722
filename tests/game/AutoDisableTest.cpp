/*
 * Checks that an object switches itself off after a delay of real time, that the wait begins anew
 * with each enable, and that a parent going off can take the object with it. Scenes come from
 * short JSON texts, so the types are registered first and the process statics are reset after each
 * test.
 */
#include "game/world/AutoDisable.h"
#include "engine/core/ProcessStatics.h"
#include "engine/scene/Time.h"
#include "game/world/RegisterGameWorldTypes.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

using eng::test::TestWorld;

namespace {

// Frames of 0.1 s of real time.
constexpr double Step = 0.1;

class AutoDisableTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterGameWorldTypes(eng::TypeRegistry::Default()); }
    void TearDown() override { eng::ProcessStatics::ResetAll(); }
};

TEST_F(AutoDisableTest, TheDelayIsRealTimeAndRestartsAtEveryEnable) {
    TestWorld tw(R"({"objects": [{"name": "Fx", "components": [{"type": "AutoDisable", "Delay": 2}]}]})");
    eng::GameObject& fx = tw.Object("Fx");
    eng::Time::TimeScale(0.0f);
    // 19 frames make 1.9 s, just short of the delay of 2 s; the next frame completes it.
    tw.StepFrames(19, Step);
    EXPECT_TRUE(fx.ActiveSelf());
    tw.StepFrames(1, Step);
    EXPECT_FALSE(fx.ActiveSelf()) << "2 s of real time while the game stands still";

    // The wait was built at creation; a later Delay does not change it.
    tw.Get<AutoDisable>("Fx").Delay = 10.0f;
    fx.SetActive(true);
    tw.StepFrames(19, Step);
    EXPECT_TRUE(fx.ActiveSelf());
    tw.StepFrames(1, Step);
    EXPECT_FALSE(fx.ActiveSelf());
}

TEST_F(AutoDisableTest, AParentSwitchedOffSwitchesTheObjectOffUnlessToldNotTo) {
    for (const bool follow : {true, false}) {
        SCOPED_TRACE(follow);
        // The doubled braces are fmt's escape for single ones; the bool prints as true or false,
        // which is valid JSON.
        TestWorld tw(fmt::format(R"({{"objects": [{{"name": "Parent", "children": [{{"name": "Fx",
            "components": [{{"type": "AutoDisable", "Delay": 2, "DisableFollowParent": {}}}]}}]}}]}})",
                                 follow));
        eng::GameObject& parent = tw.Object("Parent");
        eng::GameObject& fx = tw.Object("Parent/Fx");
        tw.StepFrames(10, Step);
        parent.SetActive(false);
        parent.SetActive(true);
        // Following the parent clears the object's own flag, so it stays off when the parent
        // returns.
        EXPECT_EQ(fx.ActiveSelf(), !follow);
        // Back with the parent, it waits its whole delay again.
        tw.StepFrames(19, Step);
        EXPECT_EQ(fx.ActiveInHierarchy(), !follow);
        tw.StepFrames(1, Step);
        EXPECT_FALSE(fx.ActiveInHierarchy());

        // Unloading afterwards must not log an error either.
        tw.world().UnloadRegularScenes();
        EXPECT_TRUE(TestWorld::Errors().empty());
    }
}

} // namespace
