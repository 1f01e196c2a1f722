/*
 * Drives an Animator through whole frames of a small test world and checks the state it ends in,
 * the poses it writes, the events it sends and the errors it reports. Clips, a controller and a
 * hero scene are JSON texts loaded in that order; tests then set parameters and step frames, since
 * a parameter takes effect on the state machine when a frame runs. EventProbe and VisitCounter
 * record callbacks in static logs, which the fixture empties before loading the hero.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/content/ContentError.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace eng::test {
namespace {

// Receives animation events and keeps what came, in order.
class EventProbe final : public Behaviour {
public:
    // Static, so a test can read it without finding the component; it outlives a test and is
    // shared by all worlds, hence the clearing in SetUp.
    static inline std::vector<std::string> heard;
    void Step() { heard.push_back("Step"); }
    void Count(int n) { heard.push_back("Count " + std::to_string(n)); }
    // Clip events name their target by text, and these entries tie the text to a method. The event
    // with IntParameter 7 reaches Count and is kept as "Count 7".
    static constexpr auto Methods() {
        return MethodList{Method("Step", &EventProbe::Step), Method("Count", &EventProbe::Count)};
    }
};

// A state behaviour that logs its steps and counts its visits in itself.
class VisitCounter final : public StateMachineBehaviour {
public:
    static inline std::vector<std::string> log;
    // Held in the instance, unlike the log: a second visit that logs 2 proves that the same object
    // was used again, while a fresh object would log 1.
    int visits = 0;
    void OnStateEnter(Animator&, const AnimatorStateInfo& s) override {
        ++visits;
        log.push_back(std::string("enter ") + std::string(s.name) + " " + std::to_string(visits));
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s) override {
        // std::to_string writes six decimals, and the first four characters keep two of them: 0.1
        // becomes "0.100000" and then "0.10".
        log.push_back("update " + std::to_string(s.normalizedTime).substr(0, 4));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& s) override {
        log.push_back(std::string("exit ") + std::string(s.name));
    }
};

// Pairs of content path and clip text. A key is a time followed by its values, so [1, 40, 0, 0]
// means x = 40 at one second. Idle has no curve for Body, and the pose test relies on that to see
// Body return to rest after Walk.
constexpr const char* Clips[][2] = {
    {"Anim/Test/Idle", R"({"asset": "AnimationClip", "Loop": true, "Length": 1,
        "Curves": [{"Path": "Body/Leg", "Property": "LocalEulerAngles", "Keys": [[0, 0, 0, 0], [1, 40, 0, 0]]}],
        "Events": [{"Time": 0.25, "Function": "Step"}, {"Time": 0.75, "Function": "Count", "IntParameter": 7}]})"},
    {"Anim/Test/Walk", R"({"asset": "AnimationClip", "Loop": true, "Length": 0.5,
        "Curves": [{"Path": "Body/Leg", "Property": "LocalEulerAngles", "Keys": [[0, 90, 0, 0]]},
                   {"Path": "Body", "Property": "LocalPosition", "Keys": [[0, 0, 1, 0]]}]})"},
    {"Anim/Test/Jump", R"({"asset": "AnimationClip", "Loop": false, "Length": 0.5,
        "Curves": [{"Path": "Body", "Property": "LocalPosition", "Keys": [[0, 0, 0, 0], [0.5, 0, 2, 0]]},
                   {"Path": "Wing", "Property": "Active", "Keys": [[0, 1], [0.25, 0]]}],
        "Events": [{"Time": 0.4, "Function": "Step"}]})"},
};

constexpr const char* ControllerJson = R"({"asset": "AnimatorController", "DefaultState": "Idle",
  "Parameters": [{"Name": "Velocity", "Type": "Float"}, {"Name": "Jump", "Type": "Trigger"},
                 {"Name": "OnGround", "Type": "Bool", "Default": 1}, {"Name": "IsDead", "Type": "Bool"},
                 {"Name": "Mode", "Type": "Int"}],
  "States": [
    {"Name": "Idle", "Clip": "$Anim/Test/Idle", "Behaviours": ["VisitCounter"], "Transitions": [
      {"To": "Walk", "Duration": 0, "Conditions": [{"Parameter": "Velocity", "Mode": "Greater", "Threshold": 0.1}]},
      {"To": "Jump", "Duration": 0, "Conditions": [{"Parameter": "Jump", "Mode": "If"}]},
      {"To": "Three", "Duration": 0, "Conditions": [{"Parameter": "Mode", "Mode": "Equals", "Threshold": 3}]}]},
    {"Name": "Walk", "Clip": "$Anim/Test/Walk", "Transitions": [
      {"To": "Idle", "Duration": 0.4, "Conditions": [{"Parameter": "Velocity", "Mode": "Less", "Threshold": 0.1}]}]},
    {"Name": "Jump", "Clip": "$Anim/Test/Jump", "Transitions": [
      {"To": "Land", "Duration": 0, "HasExitTime": true, "ExitTime": 1,
       "Conditions": [{"Parameter": "OnGround", "Mode": "If"}]}]},
    {"Name": "Land", "Transitions": [{"To": "Idle", "Duration": 0, "HasExitTime": true, "ExitTime": 0.15}]},
    {"Name": "Three", "Transitions": [
      {"To": "Idle", "Duration": 0, "Conditions": [{"Parameter": "Mode", "Mode": "NotEqual", "Threshold": 3}]}]},
    {"Name": "Dead"}],
  "AnyStateTransitions": [{"To": "Dead", "Duration": 0, "Conditions": [{"Parameter": "IsDead", "Mode": "If"}]}]})";

// The child names must match the curve paths, which start below the Animator's object: Body,
// Body/Leg and Wing. EventProbe sits on the same object as the Animator and receives its events
// there.
constexpr const char* HeroScene = R"({"objects": [{"name": "Hero",
  "components": [{"type": "Animator", "Controller": "$Anim/Test/Controller"}, {"type": "EventProbe"}],
  "children": [{"name": "Body", "children": [{"name": "Leg"}]}, {"name": "Wing"}]}]})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Types are registered before the hero is loaded, because the scene and the controller
        // name them by text.
        RegisterAnimTypes(TypeRegistry::Default());
        TypeRegistry::Default().Register<EventProbe>();
        TypeRegistry::Default().Register<VisitCounter>();
        EventProbe::heard.clear();
        VisitCounter::log.clear();
        LoadHero(tw);
    }
    // The clips, the controller and the hero's scene, into a world.
    static Animator& LoadHero(TestWorld& into) {
        // Clips come first, then the controller that refers to them, then the scene that refers to
        // the controller, so that each reference finds its target already loaded.
        for (const auto& clip : Clips)
            into.content().LoadFromText(clip[0], clip[1]);
        into.content().LoadFromText("Anim/Test/Controller", ControllerJson);
        into.LoadScene(HeroScene);
        return into.Get<Animator>("Hero");
    }
    Animator& anim() { return tw.Get<Animator>("Hero"); }
    std::string State() { return std::string(anim().GetCurrentAnimatorStateInfo().name); }
    void Step(int frames = 1, double dt = 0.1) { tw.StepFrames(frames, dt); }

    TestWorld tw;
};

TEST_F(AnimatorTest, StateMachineFollowsConditionsExitTimesAndAnyState) {
    using Act = std::function<void(Animator&)>;
    struct Case {
        const char* what;
        std::vector<std::pair<Act, int>> steps; // an action, then that many frames of 0.1 s
        const char* state;
    };
    // A state entered by a transition stands at time 0 in that frame and gains 0.1 s in each later
    // one. Jump thus starts on frame 1 and reaches its 0.5 s end on frame 6, where Land takes
    // over. Land stands at 0.1 on frame 7 and passes its exit time of 0.15 on frame 8, which leads
    // back to Idle.
    const Case cases[] = {
        {"default", {{[](Animator&) {}, 1}}, "Idle"},
        {"float above", {{[](Animator& a) { a.SetFloat("Velocity", 0.5f); }, 1}}, "Walk"},
        {"float at the threshold", {{[](Animator& a) { a.SetFloat("Velocity", 0.1f); }, 1}}, "Idle"},
        {"back when it falls",
         {{[](Animator& a) { a.SetFloat("Velocity", 1); }, 2},
          {[](Animator& a) { a.SetFloat("Velocity", 0); }, 1}},
         "Idle"},
        {"int equals", {{[](Animator& a) { a.SetInteger("Mode", 3); }, 1}}, "Three"},
        {"int not equal",
         {{[](Animator& a) { a.SetInteger("Mode", 3); }, 1},
          {[](Animator& a) { a.SetInteger("Mode", 2); }, 1}},
         "Idle"},
        {"jump waits for its exit time", {{[](Animator& a) { a.SetTrigger("Jump"); }, 4}}, "Jump"},
        {"jump lands at its end", {{[](Animator& a) { a.SetTrigger("Jump"); }, 6}}, "Land"},
        {"in the air it holds",
         {{[](Animator& a) {
               // With OnGround false the exit time alone is not enough: the clip's end passes on
               // frame 6, yet the state is still Jump after twelve frames.
               a.SetBool("OnGround", false);
               a.SetTrigger("Jump");
           },
           12}},
         "Jump"},
        {"land stays until its exit time", {{[](Animator& a) { a.SetTrigger("Jump"); }, 7}}, "Land"},
        {"land leaves by exit time", {{[](Animator& a) { a.SetTrigger("Jump"); }, 8}}, "Idle"},
        {"any state",
         {{[](Animator& a) { a.SetFloat("Velocity", 1); }, 2},
          {[](Animator& a) { a.SetBool("IsDead", true); }, 1}},
         "Dead"},
        {"any state does not restart itself", {{[](Animator& a) { a.SetBool("IsDead", true); }, 5}}, "Dead"},
    };
    for (const Case& c : cases) {
        // A world for each case keeps parameters, pending triggers and the current state from
        // leaking into the next one.
        TestWorld fresh;
        Animator& a = LoadHero(fresh);
        for (const auto& [act, frames] : c.steps) {
            act(a);
            fresh.StepFrames(frames, 0.1);
        }
        EXPECT_EQ(a.GetCurrentAnimatorStateInfo().name, c.state) << c.what;
        if (std::string(c.what) == "any state does not restart itself") {
            // Dead is entered on the first of five frames and the other four add 0.1 each, giving
            // 0.4; a state without a clip is timed here as if it were one second long. Entering
            // Dead again while IsDead stays true would hold the time near 0.
            EXPECT_NEAR(a.GetCurrentAnimatorStateInfo().normalizedTime, 0.4f, 1e-4f);
        }
    }
}

TEST_F(AnimatorTest, TriggerStaysUntilATransitionConsumesItOnce) {
    anim().SetFloat("Velocity", 1);
    Step();
    anim().SetTrigger("Jump"); // Walk has no jump: the trigger waits
    Step(3);
    EXPECT_EQ(State(), "Walk");
    anim().SetFloat("Velocity", 0);
    Step(6); // the 0.4 s cross-fade back to Idle runs out before the trigger is looked at
    EXPECT_EQ(State(), "Jump");
    // Jump takes 0.5 s and Land leaves on its second frame after entry, so eight frames are enough
    // to be back in Idle, where a trigger still set would start another jump.
    Step(8); // jump, land, idle
    EXPECT_EQ(State(), "Idle");
    Step(5);
    EXPECT_EQ(State(), "Idle") << "the trigger was used up by the first jump";

    anim().SetTrigger("Jump");
    EXPECT_TRUE(anim().IsTriggerSet("Jump"));
    anim().ResetTrigger("Jump");
    EXPECT_FALSE(anim().IsTriggerSet("Jump"));
    Step(3);
    EXPECT_EQ(State(), "Idle");
    anim().SetTrigger("Jump");
    Step();
    EXPECT_FALSE(anim().IsTriggerSet("Jump")) << "used up by the transition it fired";
}

TEST_F(AnimatorTest, ParametersWrittenBeforeTheFirstStepTakeEffect) {
    TestWorld fresh;
    Animator& a = LoadHero(fresh);
    a.SetTrigger("Jump");
    // Read before any frame has run, so the defaults are in place as soon as the scene is loaded.
    EXPECT_TRUE(a.GetBool("OnGround")) << "a bool's default comes from the controller";
    fresh.StepFrames(1, 0.1);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo().name, "Jump");
}

TEST_F(AnimatorTest, UnknownOrMistypedNamesAreHarmlessWithOneLineEach) {
    // Five rounds make the same mistakes again, but each name is reported once. A write of the
    // wrong kind is dropped: Velocity keeps 0 and Jump does not fire, so the hero stays in Idle.
    for (int i = 0; i < 5; ++i) {
        anim().SetBool("Flying", true);
        anim().SetTrigger("Velocity"); // a float, not a trigger
        anim().SetFloat("Jump", 1);    // a trigger, not a value
        Step();
    }
    EXPECT_EQ(TestWorld::ErrorsContaining("\"Flying\""), 1u);
    EXPECT_EQ(TestWorld::ErrorsContaining("\"Velocity\""), 1u);
    EXPECT_EQ(TestWorld::ErrorsContaining("\"Jump\""), 1u);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FLOAT_EQ(anim().GetFloat("Velocity"), 0.0f);
}

TEST_F(AnimatorTest, EventsFireOncePerPassAlsoAcrossLongFramesAndLoops) {
    Step(10); // one second of Idle: each event once
    EXPECT_EQ(EventProbe::heard, (std::vector<std::string>{"Step", "Count 7"}));
    EventProbe::heard.clear();
    Step(1, 2.5); // from 1.0 to 3.5 s: 0.25 passes three times, 0.75 twice
    // Events are grouped by their place in the clip and not by time across loops: the passes at
    // 1.25, 2.25 and 3.25 s come first, then those at 1.75 and 2.75 s.
    EXPECT_EQ(EventProbe::heard, (std::vector<std::string>{"Step", "Step", "Step", "Count 7", "Count 7"}));

    EventProbe::heard.clear();
    anim().SetTrigger("Jump");
    Step(1, 0.1); // into Jump
    // This frame crosses both the event at 0.4 s and the clip's end at 0.5 s. The event must still
    // arrive, and once, since the clip does not wrap.
    Step(1, 5.0); // far past the end of a clip that does not loop
    EXPECT_EQ(EventProbe::heard, (std::vector<std::string>{"Step"}));
}

TEST_F(AnimatorTest, StateBehavioursGetEnterUpdateExitAndKeepTheirInstance) {
    Step(3);
    anim().SetFloat("Velocity", 1);
    Step(1);
    anim().SetFloat("Velocity", 0);
    Step(6);
    // The first three frames log the enter and three updates. The fourth takes the transition to
    // Walk and logs the exit without an update for Idle. Six entries are compared because updates
    // of the second visit may follow.
    const std::vector<std::string> expected{"enter Idle 1", "update 0.10", "update 0.20",
                                            "update 0.30",  "exit Idle",   "enter Idle 2"};
    ASSERT_GE(VisitCounter::log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(VisitCounter::log.begin(), VisitCounter::log.begin() + 6), expected)
        << "the second visit counts on the same instance";
}

TEST_F(AnimatorTest, ClipsPoseChildrenAndCrossFadesBlend) {
    Transform& leg = tw.Object("Hero/Body/Leg").GetTransform();
    Transform& body = tw.Object("Hero/Body").GetTransform();
    Step(5); // half of Idle's swing
    // The key values run from 0 to 40 degrees over one second, so 0.5 s gives 20.
    EXPECT_NEAR(leg.LocalEulerAngles().x, 20.0f, 0.01f);
    anim().SetFloat("Velocity", 1);
    Step(1);
    // The transition to Walk has duration 0, so Walk's pose applies in full in the same frame,
    // with no trace of Idle's angle.
    EXPECT_NEAR(leg.LocalEulerAngles().x, 90.0f, 0.01f);
    EXPECT_NEAR(body.LocalPosition().y, 1.0f, 1e-5f);
    anim().SetFloat("Velocity", 0);
    Step(2); // 0.2 s of a 0.4 s cross-fade: half way from Walk's pose to Idle's rest for Body
    // Walk puts Body at y = 1 and its rest is y = 0; with half of the fade done the blend is 1 *
    // 0.5 + 0 * 0.5 = 0.5.
    EXPECT_NEAR(body.LocalPosition().y, 0.5f, 1e-4f);
    Step(3);
    EXPECT_NEAR(body.LocalPosition().y, 0.0f, 1e-5f)
        << "a property the state does not animate returns to rest";

    GameObject& wing = tw.Object("Hero/Wing");
    anim().SetTrigger("Jump");
    // Wing's Active curve drops to 0 at 0.25 s. After two frames Jump is 0.1 s in and Wing is
    // still on; after two more it is 0.3 s in and Wing is off.
    Step(2);
    EXPECT_TRUE(wing.ActiveSelf());
    Step(2);
    EXPECT_FALSE(wing.ActiveSelf());
}

TEST_F(AnimatorTest, SpeedAndTimeScaleScaleTheClock) {
    anim().Speed = 2.0f;
    Step(2);
    // Two frames of 0.1 s at speed 2 cover 0.4 s of a one-second clip. With the time scale at 0
    // the next five frames must leave that value unchanged.
    EXPECT_NEAR(anim().GetCurrentAnimatorStateInfo().normalizedTime, 0.4f, 1e-5f);
    Time::TimeScale(0.0f);
    Step(5);
    EXPECT_NEAR(anim().GetCurrentAnimatorStateInfo().normalizedTime, 0.4f, 1e-5f);
}

TEST_F(AnimatorTest, BadControllersAndClipsAreReportedAtLoadWithTheFileAndTheProblem) {
    struct Case {
        const char* controller;
        const char* line;
    };
    // Each text holds one mistake, so the first reported line can be tied to it. The first
    // transition, for instance, has an exit time, which leaves the missing target as the sole
    // problem, while the last has a valid target but nothing that could trigger it.
    const Case cases[] = {
        {R"({"asset": "AnimatorController", "States": [{"Name": "A", "Transitions": [{"To": "B", "HasExitTime": true}]}]})",
         "no such state"},
        {R"({"asset": "AnimatorController", "States": [{"Name": "A", "Transitions": [{"To": "A",
            "Conditions": [{"Parameter": "Speed", "Mode": "If"}]}]}]})",
         "no parameter \"Speed\""},
        {R"({"asset": "AnimatorController", "States": [{"Name": "A", "Behaviours": ["NoSuchBehaviour"]}]})",
         "unknown state behaviour \"NoSuchBehaviour\""},
        {R"({"asset": "AnimatorController", "Parameters": [{"Name": "F", "Type": "Float"}],
            "States": [{"Name": "A", "Transitions": [{"To": "A", "Conditions": [{"Parameter": "F", "Mode": "If"}]}]}]})",
         "does not fit"},
        {R"({"asset": "AnimatorController", "DefaultState": "Missing", "States": [{"Name": "A"}]})",
         "default state \"Missing\""},
        {R"({"asset": "AnimatorController", "States": [{"Name": "A", "Transitions": [{"To": "A"}]}]})",
         "needs a condition or an exit time"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A path of its own for each case, from C0 to C5, shows that the report names the text
        // being loaded.
        const std::string path = "Anim/Bad/C" + std::to_string(n++);
        try {
            tw.content().LoadFromText(path, c.controller);
            ADD_FAILURE() << c.line;
        } catch (const ContentError& e) {
            ASSERT_FALSE(e.Lines().empty());
            EXPECT_NE(e.Lines()[0].find(path), std::string::npos) << e.Lines()[0];
            EXPECT_NE(e.Lines()[0].find(c.line), std::string::npos) << e.Lines()[0];
        }
    }

    // The controller itself loads, because a curve path can be checked only against an object. The
    // scene gives Stick a Body but no Leg, so the failure comes when the Animator meets its
    // children.
    tw.content().LoadFromText("Anim/Bad/Controller", R"({"asset": "AnimatorController",
        "States": [{"Name": "Walk", "Clip": "$Anim/Test/Walk"}]})");
    try {
        tw.LoadScene(R"({"objects": [{"name": "Stick", "components": [
            {"type": "Animator", "Controller": "$Anim/Bad/Controller"}], "children": [{"name": "Body"}]}]})",
                     "BadPath");
        ADD_FAILURE() << "a clip path that names no child";
    } catch (const ContentError& e) {
        ASSERT_FALSE(e.Lines().empty());
        EXPECT_NE(e.Lines()[0].find("\"Body/Leg\" names no child of Stick"), std::string::npos)
            << e.Lines()[0];
    }
    try {
        tw.content().LoadFromText("Anim/Bad/Clip", R"({"asset": "AnimationClip",
            "Curves": [{"Path": "Body", "Property": "Colour", "Keys": [[0, 1, 1, 1]]}]})");
        ADD_FAILURE() << "an unknown property";
    } catch (const ContentError& e) {
        EXPECT_NE(e.Lines()[0].find("unknown property \"Colour\""), std::string::npos) << e.Lines()[0];
    }
}

TEST_F(AnimatorTest, AStateWithoutAClipOrAnAnimatorWithoutAControllerDoesNotCrash) {
    // Dead has no clip, so these frames must run with nothing to sample.
    anim().SetBool("IsDead", true);
    Step(3);
    EXPECT_EQ(State(), "Dead");
    tw.LoadScene(R"({"objects": [{"name": "Empty", "components": [{"type": "Animator"}]}]})", "Empty");
    Animator& empty = tw.Get<Animator>("Empty");
    // Without a controller the trigger call and the frames after it are harmless: the state name
    // stays empty, and the problem is reported once and not per frame.
    empty.SetTrigger("Jump");
    Step(3);
    EXPECT_EQ(empty.GetCurrentAnimatorStateInfo().name, "");
    EXPECT_EQ(TestWorld::ErrorsContaining("has no controller"), 1u);
}

} // namespace
} // namespace eng::test
