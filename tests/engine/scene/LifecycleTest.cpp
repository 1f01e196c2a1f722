/*
 * Checks the order of calls over the life of a world: creation while a scene loads, start, the
 * per-frame steps with routines between them, the application steps, and the end. Tests build a
 * world, advance it by whole frames, and read the journal that the probes write. The tests on the
 * frame lists also watch which components are called per frame at all, and the last one checks the
 * clock against the number of frames stepped.
 */
#include "engine/scene/Time.h"
#include "tests/engine/scene/Probe.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace eng::test {
namespace {

using Lines = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
protected:
    // The fixture holds no world. Tests that load scene text build theirs in the body, after the
    // types are registered, because the text names components by type.
    void SetUp() override {
        RegisterProbes();
        Journal().clear();
    }
};

TEST(LifecycleScene, CreationStepsRunInFileOrderBeforeAnyStart) {
    RegisterProbes();
    Journal().clear();
    TestWorld tw(R"({"objects": [
        {"name": "A", "components": [{"type": "Ticker", "Label": "a"}],
         "children": [{"name": "A1", "components": [{"type": "Probe", "Label": "a1"}]}]},
        {"name": "B", "components": [{"type": "Ticker", "Label": "b"}]}
    ]})");
    EXPECT_EQ(Journal(),
              (Lines{"a:created", "a:enable", "a1:created", "a1:enable", "b:created", "b:enable"}));
    Journal().clear();
    tw.StepFrames(2);
    // Both starts and updates go through all objects before the next step begins, so a:late waits
    // for b:update. a1 is a plain Probe and drops out after its start. The second frame has no
    // start lines, since start runs once.
    EXPECT_EQ(Journal(), (Lines{"a:start", "a1:start", "b:start", "a:update", "b:update", "a:late", "b:late",
                                "a:update", "b:update", "a:late", "b:late"}));
}

// Looks for a Ticker in its creation step.
class Seeker : public Behaviour {
public:
    static inline Ticker* found = nullptr;
    // Starts as true so that the expected false has to be written by OnCreated. A search that
    // found nothing would write false as well, which is why the test first asserts that found is
    // set.
    static inline bool foundWasCreated = true;

protected:
    void OnCreated() override {
        // The whole scene's objects exist before the first creation step runs, so a component
        // later in the file can be found, but its own step is still to come.
        found = World::Current().FindFirstObjectOfType<Ticker>();
        foundWasCreated = found && found->IsCreated();
    }
};

TEST_F(Lifecycle, SearchDuringLoadFindsAComponentNotYetCreated) {
    TypeRegistry::Default().Register<Seeker>();
    TestWorld tw(R"({"objects": [
        {"name": "First", "components": [{"type": "Seeker"}]},
        {"name": "Second", "components": [{"type": "Ticker", "Label": "second"}]}]})");
    ASSERT_NE(Seeker::found, nullptr);
    EXPECT_EQ(Seeker::found->Label, "second");
    EXPECT_FALSE(Seeker::foundWasCreated) << "found before its own creation step";
}

TEST_F(Lifecycle, StartRunsBeforeTheFirstUpdateEvenWhenEnabledDuringUpdate) {
    TestWorld tw;
    GameObject& go = tw.world().CreateObject("spawner");
    Ticker& spawner = go.AddComponent<Ticker>();
    spawner.Label = "spawner";
    int frame = 0;
    spawner.Hook = [&](Probe&, std::string_view step) {
        // The step is tested first, so frame counts updates and no other calls. The new object is
        // made in the first one and not again in the second.
        if (step == "update" && ++frame == 1) {
            GameObject& made = tw.world().CreateObject("made");
            made.AddComponent<Ticker>().Label = "made";
        }
    };
    // made is created and enabled inside the first frame's update but gets neither update nor late
    // in that frame. Its start opens the second frame, ahead of all updates.
    tw.StepFrames(2);
    // Labels are set after AddComponent returns, so creation and enable are written as "probe".
    EXPECT_EQ(Journal(), (Lines{"probe:created", "probe:enable", "spawner:start", "spawner:update",
                                "probe:created", "probe:enable", "spawner:late", "made:start",
                                "spawner:update", "made:update", "spawner:late", "made:late"}));
}

class Phases final : public Ticker {
public:
    // Endless by design: it writes one line per resume and waits again, so a single frame yields a
    // single "routine" line.
    Routine EachFrame() {
        for (;;) {
            co_await nextFrame;
            Note("routine");
        }
    }
};

TEST_F(Lifecycle, RoutinesResumeBetweenUpdateAndLateUpdate) {
    TestWorld tw;
    Phases& p = tw.world().CreateObject("p").AddComponent<Phases>();
    p.Label = "p";
    p.StartRoutine("EachFrame", p.EachFrame());
    // This frame takes the start step and the routine's beginning out of the picture, leaving one
    // plain frame to compare.
    tw.StepFrames(1);
    Journal().clear();
    tw.StepFrames(1);
    EXPECT_EQ(Journal(), (Lines{"p:update", "p:routine", "p:late"}));
}

TEST_F(Lifecycle, TypesWithoutUpdateLeaveTheFrameLists) {
    TestWorld tw;
    for (int i = 0; i < 50; ++i)
        tw.world().CreateObject("idle").AddComponent<Probe>();
    tw.world().CreateObject("busy").AddComponent<Ticker>();
    tw.StepFrames(1);
    // The 50 probes do not override Update, so after one frame the ticker alone is left on the
    // list.
    EXPECT_EQ(tw.world().UpdateCount(), 1u);
    tw.world().CreateObject("later").AddComponent<Probe>();
    tw.StepFrames(1);
    EXPECT_EQ(tw.world().UpdateCount(), 1u) << "a known idle type never joins";
}

// Overrides that call up to the base, declared with any access or in a class between.
class ChainsUp : public Probe {
protected:
    void Update() override {
        Note("update");
        // Named with its class, the call goes straight to the base step. The engine must not take
        // the base step having run as a sign that the type has no update of its own.
        Behaviour::Update();
    }
    void LateUpdate() override {
        Note("late");
        Behaviour::LateUpdate();
    }
};
// Adds no override, so its per-frame steps are found only through the class between it and Probe.
class ChainsUpFurther final : public ChainsUp {};
class PublicStep final : public Probe {
public:
    void Update() override {
        Note("update");
        Behaviour::Update();
    }

private:
    void LateUpdate() override { Note("late"); }
};

// A type that calls the base step from its override keeps its per-frame calls, every instance of it.
TEST_F(Lifecycle, AnOverrideThatCallsTheBaseStaysOnTheFrameLists) {
    TestWorld tw;
    tw.world().CreateObject("a").AddComponent<ChainsUp>().Label = "a";
    tw.world().CreateObject("b").AddComponent<ChainsUpFurther>().Label = "b";
    tw.world().CreateObject("c").AddComponent<PublicStep>().Label = "c";
    // The first frame gives the engine its chance to drop types without an update. The two counted
    // frames come after that, so a type dropped by mistake would count 0 instead of 2.
    tw.StepFrames(1);
    Journal().clear();
    tw.StepFrames(2);
    for (const char* label : {"a", "b", "c"}) {
        EXPECT_EQ(std::count(Journal().begin(), Journal().end(), std::string(label) + ":update"), 2) << label;
        EXPECT_EQ(std::count(Journal().begin(), Journal().end(), std::string(label) + ":late"), 2) << label;
    }
    static_assert(Behaviour::LacksUpdate<Probe>() && Behaviour::LacksLateUpdate<Probe>());
}

TEST_F(Lifecycle, AnExceptionEndsOnlyThatCall) {
    TestWorld tw;
    Ticker& bad = tw.world().CreateObject("bad").AddComponent<Ticker>();
    bad.Label = "bad";
    // Note writes its line before it runs the hook, so the exception leaves from inside bad's
    // update. It must end there, be logged once, and let good's update run.
    bad.Hook = [](Probe&, std::string_view step) {
        if (step == "update")
            throw std::runtime_error("boom");
    };
    Ticker& good = tw.world().CreateObject("good").AddComponent<Ticker>();
    good.Label = "good";
    Journal().clear();
    tw.StepFrames(1);
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "good:update"), Journal().end());
    EXPECT_EQ(TestWorld::ErrorsContaining("boom"), 1u);
}

TEST_F(Lifecycle, QuitRunsEveryQuitStepBeforeAnyDestruction) {
    TestWorld tw;
    GameObject& a = tw.world().CreateObject("a");
    a.AddComponent<Probe>().Label = "a";
    GameObject& b = tw.world().CreateObject("b");
    b.AddComponent<Probe>().Label = "b";
    tw.world().DontDestroyOnLoad(b);
    Journal().clear();
    tw.world().SendAppPause(true);
    tw.world().SendAppFocus(false);
    tw.world().Quit();
    const Lines& j = Journal();
    ASSERT_GE(j.size(), 8u);
    // b lives in the surviving scene and gets the application steps ahead of a, yet it is
    // destroyed after a. Pause and focus fill the first four lines and quit the next two, so every
    // quit comes before the first disable. The size is asserted first because the slices would
    // otherwise run past the end.
    EXPECT_EQ((Lines{j.begin(), j.begin() + 4}), (Lines{"b:pause", "a:pause", "b:blur", "a:blur"}));
    EXPECT_EQ((Lines{j.begin() + 4, j.begin() + 6}), (Lines{"b:quit", "a:quit"}));
    EXPECT_EQ((Lines{j.begin() + 6, j.end()}),
              (Lines{"a:disable", "a:destroyed", "b:disable", "b:destroyed"}));
}

// An object switched off inside an application step gets no further call of that step, whether it
// switches itself off or another object's handler switched it off earlier.
TEST_F(Lifecycle, ApplicationStepsSkipObjectsSwitchedOffDuringTheDispatch) {
    using Send = std::function<void(World&)>;
    struct Case {
        const char* step;
        Send send;
    };
    const Case cases[] = {{"pause", [](World& w) { w.SendAppPause(true); }},
                          {"focus", [](World& w) { w.SendAppFocus(true); }},
                          {"quit", [](World& w) { w.Quit(); }}};
    for (const Case& c : cases) {
        TestWorld tw;
        GameObject& a = tw.world().CreateObject("a");
        Probe& first = a.AddComponent<Probe>();
        first.Label = "a1";
        a.AddComponent<Probe>().Label = "a2";
        GameObject& b = tw.world().CreateObject("b");
        b.AddComponent<Probe>().Label = "b";
        GameObject& d = tw.world().CreateObject("d");
        Probe& other = d.AddComponent<Probe>();
        other.Label = "d";
        // Set on the first component of the first object, so everything it switches off is still
        // waiting for the step. a2 and d must be passed over, while b, which stands between them
        // and stays active, must still be called.
        first.Hook = [&](Probe& self, std::string_view step) {
            if (step == c.step) {
                self.GetGameObject().SetActive(false);
                d.SetActive(false);
            }
        };
        Journal().clear();
        c.send(tw.world());
        const Lines& j = Journal();
        // Matches the full "label:step" line, so the disable lines that the hook causes are not
        // counted.
        const auto count = [&](const std::string& label) {
            return std::count(j.begin(), j.end(), label + ":" + c.step);
        };
        EXPECT_EQ(count("a1"), 1) << c.step;
        EXPECT_EQ(count("a2"), 0) << c.step << ": a later component of the object switched off";
        EXPECT_EQ(count("b"), 1) << c.step;
        EXPECT_EQ(count("d"), 0) << c.step << ": another object switched off by an earlier handler";
    }
}

TEST_F(Lifecycle, TimeScaleFreezesScaledTimeOnly) {
    TestWorld tw;
    tw.StepFrames(60);
    // 60 frames make one second, so a step is 1/60 s. With the scale at 0 another 30 frames add
    // 0.5 s to unscaled time alone, and the frame count still rises to 90.
    EXPECT_NEAR(Time::GameTime(), 1.0, 1e-9);
    Time::TimeScale(0.0f);
    tw.StepFrames(30);
    EXPECT_NEAR(Time::GameTime(), 1.0, 1e-9);
    EXPECT_NEAR(Time::UnscaledTime(), 1.5, 1e-9);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(Time::FrameCount(), 90);
}

} // namespace
} // namespace eng::test
