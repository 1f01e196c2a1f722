/*
 * Runs the tween components one after another in a small test world and compares transforms,
 * colours, callbacks and the number of live tweens with values worked out by hand. A case puts a
 * component on a fresh object, sets its fields, calls RunTween and steps whole frames, so progress
 * is a simple fraction of the duration. The component and the shared Tweens registry are tied by
 * the component's key, which lets a case ask the registry about a tween apart from the component's
 * own answer. The last case builds its components from scene JSON instead, with their types
 * registered before the load.
 */
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "foundations/OmbrixTweenColor.h"
#include "foundations/OmbrixTweenPosition.h"
#include "foundations/OmbrixTweenPunchPosition.h"
#include "foundations/OmbrixTweenPunchScale.h"
#include "foundations/OmbrixTweenRotation.h"
#include "foundations/OmbrixTweenScale.h"
#include "foundations/RegisterFoundationsTweenTypes.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::Vector3;
using eng::test::TestWorld;

// Frames of a quarter second; tweens of one second unless a case says otherwise.
class TweenComponents : public ::testing::Test {
protected:
    TestWorld tw;
    // Bound to the world above, so it must stay declared after tw: members are initialised in
    // declaration order.
    eng::Tweens& tweens = eng::Tweens::Of(tw.world());

    // The active flag is set before the caller adds a component. With active false, components are
    // therefore added to an object that is already off, and several cases below depend on that.
    eng::GameObject& Object(const char* name = "obj", bool active = true) {
        eng::GameObject& go = tw.world().CreateObject(name);
        go.SetActive(active);
        return go;
    }
    // Four steps make one second, so Step(2) is the halfway point of a one-second tween.
    void Step(int frames) { tw.StepFrames(frames, 0.25); }
};

TEST_F(TweenComponents, KeysNameTheComponentInstanceAndItsClass) {
    eng::GameObject& go = Object();
    auto& position = go.AddComponent<OmbrixTweenPosition>();
    auto& scale = go.AddComponent<OmbrixTweenScale>();
    auto& other = Object("other").AddComponent<OmbrixTweenPosition>();
    // The key joins the component's own instance id, an underscore and the class name. Two
    // components of one class on different objects get different keys through the id, and a
    // restart finds its earlier tween because neither piece changes.
    EXPECT_EQ(position.TweenKey(), std::to_string(position.GetInstanceID()) + "_OmbrixTweenPosition");
    EXPECT_EQ(scale.TweenKey(), std::to_string(scale.GetInstanceID()) + "_OmbrixTweenScale");
    // The id in the key must be the component's and not its object's; the two ids differ.
    EXPECT_NE(position.GetInstanceID(), go.GetInstanceID());
    EXPECT_NE(position.TweenKey(), other.TweenKey());
    struct Case {
        std::string key;
        int id;
        const char* className;
    };
    auto& rotation = go.AddComponent<OmbrixTweenRotation>();
    auto& colour = go.AddComponent<OmbrixTweenColor>();
    auto& punchPosition = go.AddComponent<OmbrixTweenPunchPosition>();
    auto& punchScale = go.AddComponent<OmbrixTweenPunchScale>();
    // The key and id are read from the same component, so the table pins the spelling of the class
    // name without fixing any id.
    for (const Case& c :
         {Case{rotation.TweenKey(), rotation.GetInstanceID(), "OmbrixTweenRotation"},
          Case{colour.TweenKey(), colour.GetInstanceID(), "OmbrixTweenColor"},
          Case{punchPosition.TweenKey(), punchPosition.GetInstanceID(), "OmbrixTweenPunchPosition"},
          Case{punchScale.TweenKey(), punchScale.GetInstanceID(), "OmbrixTweenPunchScale"}})
        EXPECT_EQ(c.key, std::to_string(c.id) + "_" + c.className);
}

TEST_F(TweenComponents, RunTweenTwiceLeavesOneTweenFromTheStartAndDropsTheFirstCallbacks) {
    auto& p = Object().AddComponent<OmbrixTweenPosition>();
    p.EndPosition = {4, 0, 0};
    p.Loop = 1;
    int firstEnd = 0, firstStart = 0, secondEnd = 0, secondStart = 0;
    // Two runs without a frame between them. The second replaces the first before it has moved, so
    // neither of the first callbacks is due later.
    p.RunTween([&] { ++firstEnd; }, [&] { ++firstStart; });
    p.RunTween([&] { ++secondEnd; }, [&] { ++secondStart; });
    EXPECT_EQ(tweens.LiveCount(), 1u);
    Step(2);
    // Half of the one-second way from 0 to 4 gives 2; the default ease is linear.
    EXPECT_EQ(p.GetTransform().LocalPosition(), Vector3(2, 0, 0));
    p.RunTween([&] { ++secondEnd; }, [&] { ++secondStart; });
    EXPECT_EQ(p.GetTransform().LocalPosition(), Vector3(0, 0, 0)); // placed at the start at once
    EXPECT_EQ(tweens.LiveCount(), 1u);
    Step(4);
    EXPECT_EQ(p.GetTransform().LocalPosition(), Vector3(4, 0, 0));
    EXPECT_EQ(firstEnd + firstStart, 0);
    // The second pair of callbacks was handed over twice. Both runs got as far as starting, which
    // makes 2 starts, but the earlier one was replaced at halfway, so just the last run reached
    // its end.
    EXPECT_EQ(secondStart, 2);
    EXPECT_EQ(secondEnd, 1);
    EXPECT_FALSE(p.IsTweening());
    p.KillTween(); // nothing to kill
}

TEST_F(TweenComponents, AnEndlessPositionTweenRunsUntilKilled) {
    auto& p = Object().AddComponent<OmbrixTweenPosition>();
    p.EndPosition = {1, 0, 0};
    int ended = 0;
    p.RunTween([&] { ++ended; });
    // 40 frames of 0.25 s are ten loops of one second. An incremental loop begins where the one
    // before it stopped, so ten steps of 1 along x end at 10.
    Step(40);
    EXPECT_TRUE(p.IsTweening());
    EXPECT_EQ(p.GetTransform().LocalPosition(), Vector3(10, 0, 0)); // incremental by default
    p.KillTween();
    EXPECT_FALSE(p.IsTweening());
    // Killing is not finishing: the end callback stays uncalled.
    EXPECT_EQ(ended, 0);
}

TEST_F(TweenComponents, IsTweeningAndTheObjectsOwnFlag) {
    // Started by RunTween on an inactive object, the tween is live; only the position component asks
    // for the object's own flag.
    eng::GameObject& go = Object("off", false);
    auto& p = go.AddComponent<OmbrixTweenPosition>();
    auto& s = go.AddComponent<OmbrixTweenScale>();
    auto& r = go.AddComponent<OmbrixTweenRotation>();
    p.RunTween();
    s.RunTween();
    r.RunTween();
    // Both answers are about the same tween. The registry finds it live under its key, while the
    // position component also wants its object's own flag on and so says no.
    EXPECT_TRUE(tweens.IsTweening(p.TweenKey()));
    EXPECT_FALSE(p.IsTweening());
    EXPECT_TRUE(s.IsTweening());
    EXPECT_TRUE(r.IsTweening());

    // The own flag counts, not the parents'.
    eng::GameObject& parent = Object("parent", false);
    eng::GameObject& child = Object("child");
    // The child keeps its own flag on under a parent that is off, which separates the own flag
    // from being active in the hierarchy.
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    auto& c = child.AddComponent<OmbrixTweenPosition>();
    c.RunTween();
    EXPECT_TRUE(c.IsTweening());

    // Active again: a tween that waits out its delay counts as live.
    auto& q = Object().AddComponent<OmbrixTweenPosition>();
    // The delay of 0.5 s and the duration of 0.25 s fill three frames. After one frame the tween
    // is still waiting, and after two more it is done. Loop must be 1, since the default position
    // tween has no end.
    q.Delay = 0.5f;
    q.Loop = 1;
    q.Duration = 0.25f;
    q.RunTween();
    EXPECT_TRUE(q.IsTweening());
    Step(1);
    EXPECT_TRUE(q.IsTweening());
    Step(2);
    EXPECT_FALSE(q.IsTweening());
}

TEST_F(TweenComponents, IgnoreTimeScaleRunsInRealTime) {
    // With game time standing still, just a tween on real time can advance.
    eng::Time::TimeScale(0.0f);
    for (bool ignore : {true, false}) {
        auto& p = Object().AddComponent<OmbrixTweenPosition>();
        p.EndPosition = {4, 0, 0};
        p.IgnoreTimeScale = ignore;
        auto& s = p.GetGameObject().AddComponent<OmbrixTweenScale>();
        s.EndScale = {3, 3, 3};
        s.IgnoreTimeScale = ignore;
        p.RunTween();
        s.RunTween();
        // Two frames are 0.5 s of real time: the position goes from 0 halfway to 4, the scale from
        // 1 halfway to 3, and both read 2. The components that follow game time stay at their
        // start values.
        Step(2);
        EXPECT_EQ(p.GetTransform().LocalPosition(), ignore ? Vector3(2, 0, 0) : Vector3::Zero()) << ignore;
        EXPECT_EQ(p.GetTransform().LocalScale(), ignore ? Vector3(2, 2, 2) : Vector3::One()) << ignore;
    }
}

TEST_F(TweenComponents, DisablingLeavesThePositionAndEnablingWithAlwaysPlayStartsOver) {
    eng::GameObject& go = Object();
    auto& p = go.AddComponent<OmbrixTweenPosition>();
    p.IsAlwaysPlay = true;
    p.StartPosition = {1, 0, 0};
    p.EndPosition = {5, 0, 0};
    p.Loop = 1;
    Step(1); // the start step runs it, before the tweens move in the same frame
    EXPECT_EQ(tweens.LiveCount(), 1u);
    // A quarter of the way from 1 to 5 is 2, which shows that the tween was started and moved
    // within one frame.
    EXPECT_EQ(go.GetTransform().LocalPosition(), Vector3(2, 0, 0));
    go.SetActive(false);
    // Switching the object off kills the tween but does not put the position back, so x must still
    // be 2 after another second.
    EXPECT_FALSE(tweens.IsTweening(p.TweenKey()));
    Step(4);
    EXPECT_EQ(go.GetTransform().LocalPosition(), Vector3(2, 0, 0));
    go.SetActive(true);
    // Read before a frame has passed, so enabling itself must restart the tween and place the
    // object at its start.
    EXPECT_EQ(go.GetTransform().LocalPosition(), Vector3(1, 0, 0));
    Step(4);
    EXPECT_EQ(go.GetTransform().LocalPosition(), Vector3(5, 0, 0));
}

TEST_F(TweenComponents, PositionSpaces) {
    struct Case {
        bool isLocal;
        bool ui;
        // At half time the tween is at (1, 1, 6). As a local position that is the result itself;
        // in world space the parent's 10 is taken off x, giving -9. A local UI element moves in
        // anchored space, which has no z, so its z stays 1.
        Vector3 localAtHalf; // under a parent at (10, 0, 0), from (0, 0, 4) to (2, 2, 8), starting at z 1
        bool startCallback;
    };
    for (auto c : {Case{true, true, {1, 1, 1}, true}, Case{true, false, {1, 1, 6}, true},
                   Case{false, true, {-9, 1, 6}, false}, Case{false, false, {-9, 1, 6}, false}}) {
        eng::GameObject& parent = Object("parent");
        parent.GetTransform().Position({10, 0, 0});
        eng::GameObject& go = Object("knob");
        go.GetTransform().SetParent(&parent.GetTransform(), false);
        // A z of 1 is neither the start, the end nor the middle of the tweened z, so a z left
        // alone can be told from one that was written.
        go.GetTransform().LocalPosition({0, 0, 1});
        if (c.ui)
            go.AddComponent<eng::RectTransform>();
        auto& p = go.AddComponent<OmbrixTweenPosition>();
        p.IsLocal = c.isLocal;
        p.StartPosition = {0, 0, 4};
        p.EndPosition = {2, 2, 8};
        p.Loop = 1;
        p.Delay = 0.25f;
        int started = 0;
        // The empty first argument leaves out the end callback; the start callback is counted to
        // show that the local tweens call it and the world ones do not.
        p.RunTween({}, [&] { ++started; });
        const std::string label = std::string(c.isLocal ? "local" : "world") + (c.ui ? " ui" : "");
        Step(1); // the delay
        EXPECT_EQ(started, c.startCallback ? 1 : 0) << label;
        Step(2);
        EXPECT_EQ(go.GetTransform().LocalPosition(), c.localAtHalf) << label;
        // Runs past the end of the tween, so a second call of the start callback would show here.
        Step(4);
        EXPECT_EQ(started, c.startCallback ? 1 : 0) << label;
    }
}

TEST_F(TweenComponents, AnElementNeverActiveHasNoRectangleYetAndMovesItsLocalPosition) {
    eng::GameObject& go = Object("hidden", false);
    go.AddComponent<eng::RectTransform>();
    auto& p = go.AddComponent<OmbrixTweenPosition>();
    p.StartPosition = {0, 0, 4};
    p.EndPosition = {2, 2, 8};
    p.Loop = 1;
    // The component has not picked up the RectTransform on an object that was off from the start.
    // It falls back to the local position, and z is tweened too, up to 8.
    p.RunTween();
    Step(4);
    EXPECT_EQ(go.GetTransform().LocalPosition(), Vector3(2, 2, 8));
    // Once the rectangle is looked up by hand, Init works in anchored space: x and y return to 0,
    // while z keeps the 8 the tween left instead of going to the start value 4.
    p.FindRectTransform();
    p.Init(true);
    EXPECT_EQ(go.GetTransform().LocalPosition(), Vector3(0, 0, 8)); // the anchored space keeps z
}

TEST_F(TweenComponents, ScaleGrowsAndShrinksAsTheRollingEggDrivesIt) {
    auto& s = Object().AddComponent<OmbrixTweenScale>();
    s.StartScale = Vector3::One() * 0.5f;
    s.EndScale = Vector3::One() * 2.0f;
    s.RunTween();
    EXPECT_EQ(s.GetTransform().LocalScale(), Vector3::One() * 0.5f);
    int frames = 0;
    // The cap of 100 frames makes a tween that fails to end a failed check instead of a hanging
    // test. No Loop is set here: the scale tween ends after one pass by default, unlike the
    // position tween.
    while (s.IsTweening() && frames < 100) {
        Step(1);
        ++frames;
    }
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(s.GetTransform().LocalScale(), Vector3::One() * 2.0f);
    s.Init(false);
    EXPECT_EQ(s.GetTransform().LocalScale(), Vector3::One() * 0.5f);
}

TEST_F(TweenComponents, RotationSetsAndTweensTheWorldRotationWhenNotLocal) {
    eng::GameObject& parent = Object("parent");
    // The parent is turned by 90 degrees so that the world and local rotations of the child
    // differ; without that the case could not tell which of them the component writes.
    parent.GetTransform().Rotation(eng::Quaternion::Euler(0, 90, 0));
    eng::GameObject& go = Object("child");
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    auto& r = go.AddComponent<OmbrixTweenRotation>();
    r.IsLocal = false;
    r.StartAngle = {0, 0, 10};
    r.EndAngle = {0, 0, 50};
    r.Loop = 1;
    r.Init(false);
    EXPECT_EQ(go.GetTransform().Rotation(), eng::Quaternion::Euler(0, 0, 10));
    r.RunTween();
    Step(2);
    // Halfway from 10 to 50 degrees about z is 30, measured in the world in spite of the turned
    // parent.
    EXPECT_EQ(go.GetTransform().Rotation(), eng::Quaternion::Euler(0, 0, 30));
    Step(2);
    EXPECT_EQ(go.GetTransform().Rotation(), eng::Quaternion::Euler(0, 0, 50));
    // The same component with the flag flipped: Init now writes the start angle as the local
    // rotation.
    r.IsLocal = true;
    r.Init(false);
    EXPECT_EQ(go.GetTransform().LocalRotation(), eng::Quaternion::Euler(0, 0, 10));
}

TEST_F(TweenComponents, ColourTweensTheImageAndTheText) {
    struct Case {
        bool image, text;
    };
    for (auto c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        eng::GameObject& go = Object();
        // The graphics are added before the colour component, because it takes them when it is
        // created.
        eng::Image* img = c.image ? &go.AddComponent<eng::Image>() : nullptr;
        eng::Text* txt = c.text ? &go.AddComponent<eng::Text>() : nullptr;
        auto& col = go.AddComponent<OmbrixTweenColor>();
        col.StartColor = eng::Color::Black();
        col.EndColor = eng::Color(1, 0, 0, 1);
        col.Loop = 1;
        int ended = 0;
        col.RunTween([&] { ++ended; });
        Step(2);
        const eng::Color half(0.5f, 0, 0, 1);
        // With both, the text's run kills the image's tween under the shared key.
        if (img) {
            // Next to a text the image was set to the start colour and then lost its tween, so it
            // stays black instead of reaching half red.
            EXPECT_EQ(img->Color(), txt ? eng::Color::Black() : half);
        }
        if (txt) {
            EXPECT_EQ(txt->Color(), half);
        }
        Step(2);
        // With both graphics the end still comes once, from the text's tween, because the killed
        // image tween does not report one. With neither there is nothing to tween and the callback
        // is not called.
        EXPECT_EQ(ended, (c.image || c.text) ? 1 : 0);
        col.Init(false);
        if (img) {
            EXPECT_EQ(img->Color(), eng::Color::Black());
        }
    }
}

TEST_F(TweenComponents, ColourTakesItsGraphicsAtCreationAndItsDefaultsChangeNothing) {
    eng::GameObject& hidden = Object("hidden", false);
    auto& img = hidden.AddComponent<eng::Image>();
    auto& never = hidden.AddComponent<OmbrixTweenColor>();
    never.StartColor = eng::Color::Black();
    // The component was created on an object that is off and holds no image, so this run neither
    // sets the black start colour nor leaves a live tween.
    never.RunTween();
    EXPECT_EQ(img.Color(), eng::Color::White());
    EXPECT_EQ(tweens.LiveCount(), 0u);

    eng::GameObject& go = Object();
    auto& shown = go.AddComponent<eng::Image>();
    auto& col = go.AddComponent<OmbrixTweenColor>();
    int ended = 0;
    col.RunTween([&] { ++ended; });
    // Ten seconds at the default settings: the image stays white throughout and no end is
    // reported.
    Step(40);
    EXPECT_EQ(shown.Color(), eng::Color::White());
    EXPECT_EQ(ended, 0);
}

TEST_F(TweenComponents, PunchPositionPlacesInTheWorldAndShakesTheLocalPosition) {
    eng::GameObject& parent = Object("parent");
    parent.GetTransform().Position({10, 0, 0});
    eng::GameObject& go = Object("child");
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    auto& punch = go.AddComponent<OmbrixTweenPunchPosition>();
    punch.IsLocal = false;
    punch.StartPosition = {12, 0, 0};
    punch.Punch = {0, 1, 0};
    int ended = 0;
    punch.RunTween([&] { ++ended; });
    // The start position is a world one: 12 less the parent's 10 leaves 2 in local space, already
    // in place before the first frame.
    EXPECT_EQ(go.GetTransform().LocalPosition(), Vector3(2, 0, 0));
    bool moved = false;
    for (int i = 0; i < 60; ++i) {
        tw.StepFrames(1, 1.0 / 60.0);
        // Remembers whether y left zero in some frame. The checks after the loop would also pass
        // for a punch that did nothing, because it ends where it began.
        moved = moved || go.GetTransform().LocalPosition().y != 0.0f;
        // The punch points along y, so x must hold exactly in each frame.
        EXPECT_EQ(go.GetTransform().LocalPosition().x, 2.0f);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(go.GetTransform().LocalPosition(), Vector3(2, 0, 0));
}

TEST_F(TweenComponents, PunchScaleAlwaysGoesBackToItsStartScale) {
    eng::GameObject& go = Object();
    auto& punch = go.AddComponent<OmbrixTweenPunchScale>();
    punch.StartScale = {2, 2, 2};
    punch.Punch = {1, 1, 1};
    // Disabling without a punch running still resets the scale.
    go.GetTransform().LocalScale({5, 5, 5});
    go.SetActive(false);
    EXPECT_EQ(go.GetTransform().LocalScale(), Vector3(2, 2, 2));
    go.SetActive(true);

    punch.RunTween();
    // Two frames of a sixtieth are enough to leave the start scale but too few to finish the
    // punch.
    tw.StepFrames(2, 1.0 / 60.0);
    EXPECT_NE(go.GetTransform().LocalScale(), Vector3(2, 2, 2));
    punch.RunTween(); // mid-punch: starts again from StartScale, not from the current scale
    EXPECT_EQ(go.GetTransform().LocalScale(), Vector3(2, 2, 2));
    tw.StepFrames(2, 1.0 / 60.0);
    // Taken before the object is switched off. It is compared at the end to prove that the punch
    // was under way and the reset had something to undo.
    const Vector3 midway = go.GetTransform().LocalScale();
    go.SetActive(false);
    EXPECT_FALSE(tweens.IsTweening(punch.TweenKey()));
    EXPECT_EQ(go.GetTransform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_NE(midway, Vector3(2, 2, 2));
}

TEST(TweenComponentContent, ContentSetsTheTuningAndAlwaysPlayStartsAtLoad) {
    // Both registrations must come before the world is built, since its JSON names the components
    // by type.
    eng::RegisterUiTypes(eng::TypeRegistry::Default());
    RegisterFoundationsTweenTypes(eng::TypeRegistry::Default());
    TestWorld loaded(R"({"objects": [
        {"name": "Knob", "components": [{"type": "RectTransform"},
            {"type": "OmbrixTweenPosition", "StartPosition": [-60, 0, 0], "EndPosition": [60, 0, 0],
             "IsAlwaysPlay": true, "Duration": 0.5, "Loop": 1, "LoopType": 1, "EaseType": 3,
             "UseAnimationCurve": true, "Curve": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}}]},
        {"name": "Wheel", "components": [{"type": "OmbrixTweenRotation", "RotMode": 1, "EndAngle": [0, 0, 90]},
            {"type": "OmbrixTweenRoulette", "Duration": 2}]},
        {"name": "Flash", "components": [{"type": "Image"}, {"type": "OmbrixTweenColor", "LoopType": 0}]},
        {"name": "Pop", "components": [{"type": "OmbrixTweenPunchScale", "Vibrato": 4, "Elasticity": 0.5},
            {"type": "OmbrixTweenPunchPosition", "Punch": [0, 1, 0]}, {"type": "OmbrixTweenScale"}]}]})");
    EXPECT_TRUE(TestWorld::Errors().empty()) << (TestWorld::Errors().empty() ? "" : TestWorld::Errors()[0]);
    auto& p = loaded.Get<OmbrixTweenPosition>("Knob");
    // The JSON gives enums as plain numbers: LoopType 1 loads as Yoyo, EaseType 3 as InOutSine,
    // and RotMode 1 on the wheel as FastBeyond360.
    EXPECT_EQ(p.LoopType, eng::LoopMode::Yoyo);
    EXPECT_EQ(p.EaseType, eng::Ease::InOutSine);
    EXPECT_EQ(p.Curve.Keys().size(), 2u);
    EXPECT_EQ(loaded.Get<OmbrixTweenRotation>("Wheel").RotMode, eng::RotationMode::FastBeyond360);
    EXPECT_EQ(loaded.Get<OmbrixTweenPunchScale>("Pop").Vibrato, 4);
    auto& knob = loaded.Object("Knob");
    // No frame has been stepped yet, so loading alone must have started the tween and put the knob
    // at -60.
    EXPECT_TRUE(p.IsTweening());
    EXPECT_EQ(knob.GetComponent<eng::RectTransform>()->AnchoredPosition(), eng::Vector2(-60, 0));
    // The tween lasts 0.5 s, two of these three frames. With Loop 1 the yoyo makes one pass and
    // stops at 60 without coming back.
    loaded.StepFrames(3, 0.25); // the start step ran it again, then the curve (a straight line) moves it
    EXPECT_EQ(knob.GetComponent<eng::RectTransform>()->AnchoredPosition(), eng::Vector2(60, 0));
    EXPECT_FALSE(p.IsTweening());
}

} // namespace
