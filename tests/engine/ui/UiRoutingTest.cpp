/*
 * Drives pointers and scripted clicks through a canvas and checks which components hear of them.
 * Input is queued on the world's InputState and routed in the next frame, so the tests alternate
 * In calls with Step. Recorders write raw pointer events into one shared log, which keeps their
 * order across objects; buttons and sliders instead call methods that a Target offers to content
 * by name. A scene must be loaded before a recorder is attached, because Record looks its object
 * up by path.
 */
#include "engine/core/Methods.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng::test {
namespace {

// Takes the events it is told to and writes each one down as "<object> <event> <pointer> <delta>".
class Recorder : public Behaviour, public PointerHandler {
public:
    unsigned takes = PointerDown | PointerDrag | PointerUp | PointerClick;
    // Must be set before the first event arrives, as Note writes through it; Record does so.
    std::vector<std::string>* log = nullptr;

    unsigned PointerEventsTaken() const override { return takes; }
    void PointerPressed(PointerEvent& d) override { Note("down", d); }
    void PointerDragged(PointerEvent& d) override { Note("drag", d); }
    void PointerReleased(PointerEvent& d) override { Note("up", d); }
    void PointerClicked(PointerEvent& d) override { Note("click", d); }

private:
    void Note(const char* what, const PointerEvent& d) {
        // Deltas are cut to whole pixels, which keeps the expected lines free of fractions.
        log->push_back(GetGameObject().Name() + " " + what + " " + std::to_string(d.pointerId) + " " +
                       std::to_string(static_cast<int>(d.delta.x)) + "," +
                       std::to_string(static_cast<int>(d.delta.y)));
    }
};

// What content binds buttons and sliders to.
class Target : public Behaviour {
public:
    std::vector<std::string> calls;
    // Content finds methods by the names in this list, so a binding to a name left out of it fails
    // when the scene loads.
    static constexpr auto Methods() {
        return MethodList{Method("Toggle", &Target::Toggle), Method("Moved", &Target::Moved),
                          Method("Ping", &Target::Ping)};
    }
    void Toggle(bool on) { calls.push_back(on ? "Toggle true" : "Toggle false"); }
    // Logs ten times the value, cut to an integer, so a first decimal stays visible: 7 becomes 70
    // and 2.4 would become 24.
    void Moved(float v) { calls.push_back("Moved " + std::to_string(static_cast<int>(v * 10))); }
    void Ping() { calls.push_back("Ping"); }
};

// Two pads side by side (left 0..200, right 300..500, both 0..100 high) and a cover over the right one
// that lets pointers through.
constexpr const char* Pads = R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}],
    "children": [
      {"name": "Left", "components": [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0],
                                       "Pivot": [0, 0], "SizeDelta": [200, 100]}, {"type": "Image"}],
       "children": [{"name": "Dot", "components": [{"type": "RectTransform", "SizeDelta": [20, 20]},
                                                   {"type": "Image"}]}]},
      {"name": "Right", "components": [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0],
                                        "Pivot": [0, 0], "AnchoredPosition": [300, 0], "SizeDelta": [200, 100]},
                                       {"type": "Image"}]},
      {"name": "Glass", "components": [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0],
                                        "Pivot": [0, 0], "AnchoredPosition": [300, 0], "SizeDelta": [200, 100]},
                                       {"type": "Image", "RaycastTarget": false}]}]}]})";

class UiRouting : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiTypes(TypeRegistry::Default());
        // Scenes name Target as a component type, so it has to be in the registry; Recorder is
        // attached in code instead.
        TypeRegistry::Default().Register<Target>();
    }
    Recorder& Record(const char* path, unsigned takes) {
        Recorder& r = tw.Object(path).AddComponent<Recorder>();
        r.takes = takes;
        r.log = &log;
        return r;
    }
    InputState& In() { return tw.world().GetInput(); }
    void Step() { tw.StepFrames(1); }

    TestWorld tw;
    std::vector<std::string> log;
};

TEST_F(UiRouting, TwoPointersAtOnceEachKeepTheirTakersAndDeltas) {
    tw.LoadScene(Pads);
    Record("C/Left", PointerDown | PointerDrag | PointerUp); // a stick
    Record("C/Right", PointerDrag);                          // a camera drag area: drags only
    Step();
    In().PointerDown(1, {50, 50});
    // The right pad takes no presses, so this one leaves no line, yet the later drags belong to
    // the pad where it began.
    In().PointerDown(2, {350, 50}); // under the glass, which is no raycast target
    Step();
    In().PointerMove(1, {60, 45});
    In().PointerMove(2, {340, 70});
    Step();
    // The first finger leaves its pad: its drags still go to it; the second moves over the first pad.
    In().PointerMove(1, {600, 45});
    In().PointerMove(2, {100, 70});
    Step();
    Step(); // no movement, no event
    In().PointerUp(1, {600, 45});
    // Nothing is logged for this release, because the right pad takes drags alone.
    In().PointerUp(2);
    Step();
    // Deltas run from the pointer's last place: pointer 1 goes from x 50 to 60 and then to 600,
    // giving 10 and 540. Pointer 2 ends over the left pad without a line for that pad.
    EXPECT_EQ(log, (std::vector<std::string>{"Left down 1 0,0", "Left drag 1 10,-5", "Right drag 2 -10,20",
                                             "Left drag 1 540,0", "Right drag 2 -240,0", "Left up 1 0,0"}));
}

TEST_F(UiRouting, TheTopmostTargetDecidesAndEventsClimbToAParentThatTakesThem) {
    tw.LoadScene(Pads);
    // Releases are left out of the mask, so the click comes without an up line before it.
    Record("C/Left", PointerDown | PointerClick);
    Step();
    // The dot lies over the middle of the left pad and takes nothing: its parent gets the events.
    In().PointerDown(0, {100, 50});
    // The dot spans 90 to 110 by 40 to 60, so (100, 50) hits it before the pad beneath.
    Step();
    In().PointerUp(0, {100, 50});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Left down 0 0,0", "Left click 0 0,0"}));
}

TEST_F(UiRouting, AClickNeedsTheReleaseOverThePressedTaker) {
    tw.LoadScene(Pads);
    Record("C/Left", PointerDown | PointerUp | PointerClick);
    Record("C/Right", PointerDown | PointerUp | PointerClick);
    Step();
    struct Case {
        Vector2 press, release;
        std::vector<std::string> events;
    };
    // The up goes to the taker of the press wherever the pointer ends, while the click also needs
    // the release over that same object. Let go on the other pad, the pointer clicks neither, and
    // the right pad hears nothing although it takes releases.
    for (const Case& c : {
             Case{{10, 10}, {190, 90}, {"Left down 0 0,0", "Left up 0 0,0", "Left click 0 0,0"}},
             Case{{10, 10}, {250, 50}, {"Left down 0 0,0", "Left up 0 0,0"}}, // between the pads
             Case{{10, 10}, {350, 50}, {"Left down 0 0,0", "Left up 0 0,0"}}, // on the other pad
             Case{{250, 50}, {10, 10}, {}},                                   // pressed on nothing
         }) {
        log.clear();
        In().PointerDown(0, c.press);
        Step();
        In().PointerUp(0, c.release);
        Step();
        EXPECT_EQ(log, c.events) << c.press << " to " << c.release;
    }
    // Down and up inside one frame are a whole click.
    log.clear();
    // Both are queued before the frame, so routing has to work through the events in order;
    // looking just at the final pointer state would miss the press.
    In().PointerDown(0, {20, 20});
    In().PointerUp(0, {20, 20});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Left down 0 0,0", "Left up 0 0,0", "Left click 0 0,0"}));
}

TEST_F(UiRouting, ButtonsCallTheirContentBoundMethodsWithTheirArguments) {
    tw.LoadScene(R"({"objects": [{"name": "Host", "components": [{"type": "Target"}]},
      {"name": "C", "components": [{"type": "Canvas"}],
       "children": [{"name": "Jump", "components": [
          {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0], "Pivot": [0, 0], "SizeDelta": [100, 100]},
          {"type": "Image"},
          {"type": "Button", "OnPress": [{"target": "@Host#Target", "method": "Toggle", "argument": true}],
                             "OnRelease": [{"target": "@Host#Target", "method": "Toggle", "argument": false}],
                             "OnClick": [{"target": "@Host#Target", "method": "Ping"}]}]}]}]})");
    // The streamed message is evaluated on failure alone, so an empty list is not indexed here.
    ASSERT_TRUE(TestWorld::Errors().empty()) << TestWorld::Errors()[0];
    Target& host = tw.Get<Target>("Host");
    Button& jump = tw.Get<Button>("C/Jump");
    const Image& image = tw.Get<Image>("C/Jump");
    Step();
    In().PointerDown(3, {50, 50});
    Step();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Toggle true"}));
    // The press has run OnPress and tinted the image within the same frame.
    EXPECT_EQ(image.StateTint(), jump.Colors().pressed);
    In().PointerUp(3, {500, 500});   // released elsewhere: released, not clicked
    In().PointerMove(0, {500, 500}); // the mouse, away from the button: no highlight
    Step();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Toggle true", "Toggle false"}));
    EXPECT_EQ(image.StateTint(), jump.Colors().normal);

    // A scripted click presses the button by its path; a button that is not interactable does nothing.
    In().ClickButton("C/Jump");
    Step();
    // The scripted click ran OnClick but neither OnPress nor OnRelease: the calls number three in
    // all, as the count further down confirms.
    EXPECT_EQ(host.calls.back(), "Ping");
    jump.Interactable(false);
    // The tint changes in the setter, without a frame in between.
    EXPECT_EQ(image.StateTint(), jump.Colors().disabled);
    // A pointer press and a scripted click both meet the disabled button, and the count stays at
    // 3.
    In().PointerDown(0, {50, 50});
    In().ClickButton("C/Jump");
    Step();
    In().PointerUp(0, {50, 50});
    Step();
    EXPECT_EQ(host.calls.size(), 3u);
    // A path that leads to no button is reported as an error line and the frame goes on.
    In().ClickButton("C/Nothing");
    Step();
    EXPECT_EQ(TestWorld::ErrorsContaining("A scripted click names C/Nothing, which is no button"), 1u);
}

TEST_F(UiRouting, TheSliderFollowsThePointerAndReportsOnlyChanges) {
    tw.LoadScene(R"({"objects": [{"name": "Host", "components": [{"type": "Target"}]},
      {"name": "C", "components": [{"type": "Canvas"}],
       "children": [{"name": "S", "components": [
          {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0], "Pivot": [0, 0], "SizeDelta": [200, 20]},
          {"type": "Image"},
          {"type": "Slider", "MinValue": 0, "MaxValue": 10, "WholeNumbers": true, "Value": 2,
           "Fill": "@C/S/Fill#RectTransform",
           "OnValueChanged": [{"target": "@Host#Target", "method": "Moved"}]}],
        "children": [{"name": "Fill", "components": [{"type": "RectTransform", "AnchorMin": [0, 0],
                                                      "AnchorMax": [0, 1], "SizeDelta": [0, 0]}]}]}]}]})");
    Target& host = tw.Get<Target>("Host");
    Slider& slider = tw.Get<Slider>("C/S");
    EXPECT_TRUE(host.calls.empty()) << "the authored value is no change";
    // The fill follows the value through its right anchor: (2 - 0) / (10 - 0) = 0.2.
    EXPECT_FLOAT_EQ(tw.Get<RectTransform>("C/S/Fill").AnchorMax.x, 0.2f);
    slider.Value(2.4f); // rounds to the same whole number
    slider.Value(7);
    slider.Value(7);
    slider.Value(99); // clamped to the maximum
    // Four assignments give two reports: 2.4 rounds to the 2 already set, the second 7 repeats the
    // first, and 99 becomes 10.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Moved 70", "Moved 100"}));
    slider.SetValueQuietly(0);
    EXPECT_EQ(host.calls.size(), 2u);

    Step();
    // At x 50 of 200 the value is 0.25 * 10 = 2.5, which rounds to 3.
    In().PointerDown(0, {50, 10});
    Step();
    // 52 / 200 * 10 = 2.6 rounds to 3 as well, so nothing is reported.
    In().PointerMove(0, {52, 10}); // still a quarter
    Step();
    // The pointer leaves the slider but the drag still belongs to it; the share is held at 1, so
    // the value is 10.
    In().PointerMove(0, {400, 10}); // dragged past the end
    Step();
    In().PointerUp(0, {400, 10});
    Step();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Moved 70", "Moved 100", "Moved 30", "Moved 100"}));
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    EXPECT_FLOAT_EQ(tw.Get<RectTransform>("C/S/Fill").AnchorMax.x, 1.0f);
}

TEST_F(UiRouting, BindingsAreCheckedWhenTheContentLoads) {
    struct Case {
        const char* call;
        const char* error;
    };
    for (const Case& c : {
             Case{R"({"target": "@Host#Target", "method": "Jump"})", "Target has no method \"Jump\""},
             Case{R"({"target": "@Host#Target", "method": "Toggle", "argument": "yes"})",
                  "\"Toggle\" takes a truth value, not a text"},
             Case{R"({"target": "@Host#Target", "method": "Ping", "argument": 1})",
                  "\"Ping\" takes no argument, not a whole number"},
             Case{R"({"target": "@Host#Target", "method": "Moved", "argument": [1]})",
                  "an argument is a truth value, a number, a text or a reference"},
         }) {
        // A world for each case keeps a failed load from touching the next one.
        TestWorld world;
        const std::string scene =
            std::string(R"({"objects": [{"name": "Host", "components": [{"type": "Target"}]},
            {"name": "B", "components": [{"type": "Button", "OnClick": [)") +
            c.call + "]}]}]}";
        // Stays empty if the load throws nothing, and the search below then fails with the call in
        // its message.
        std::string lines;
        try {
            world.LoadScene(scene);
        } catch (const ContentError& e) {
            for (const std::string& line : e.Lines())
                lines += line + "\n";
        }
        EXPECT_NE(lines.find(c.error), std::string::npos) << c.call << " gave: " << lines;
    }
    // A whole number serves a float method.
    TestWorld ok(R"({"objects": [{"name": "Host", "components": [{"type": "Target"}]},
        {"name": "B", "components": [{"type": "Button", "OnClick": [
          {"target": "@Host#Target", "method": "Moved", "argument": 1}]}]}]})");
    // Pressed directly, without a canvas or a frame. The argument 1 is written as a whole number,
    // reaches Moved as 1.0 and is logged as 10.
    ok.Get<Button>("B").Press();
    EXPECT_EQ(ok.Get<Target>("Host").calls, (std::vector<std::string>{"Moved 10"}));
}

} // namespace
} // namespace eng::test
