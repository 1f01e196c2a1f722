/*
 * Drives an on-screen stick with simulated pointers and checks the direction it reports, where its
 * knob stands and which finger it follows. The fixture loads one canvas scene and runs a frame, so
 * its tests begin with a stick that has started and been laid out. A test then changes the pointer
 * state, steps a frame so that the stick receives it, and reads the result. The last two tests
 * build their own world, because one needs a scene without a canvas and the other must alter the
 * scene before its first frame.
 */
#include "game/player/Joystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RegisterUiTypes.h"
#include "game/player/RegisterGamePlayerTypes.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using eng::Vector2;
using eng::test::TestWorld;

// A canvas at scale 2 with the stick's area at 200..600 pixels; the background's centre is at (400, 400)
// and its radius 50 units, that is 100 pixels.
constexpr const char* Scene = R"({"objects": [{"name": "C", "components": [
      {"type": "Canvas", "ConstantScaleFactor": 2}], "children": [
    {"name": "Stick", "components": [
       {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0], "Pivot": [0, 0],
        "AnchoredPosition": [100, 100], "SizeDelta": [200, 200]},
       {"type": "Image", "Color": [0, 0, 0, 0]},
       {"type": "Joystick", "background": "@C/Stick/Base#RectTransform", "handle": "@C/Stick/Base/Knob#RectTransform"}],
     "children": [{"name": "Base", "components": [{"type": "RectTransform", "SizeDelta": [100, 100]}, {"type": "Image"}],
                   "children": [{"name": "Knob", "components": [{"type": "RectTransform", "AnchorMin": [0, 0],
                                 "AnchoredPosition": [7, 7], "SizeDelta": [40, 40]}, {"type": "Image"}]}]}]}]}]})";

// GoogleTest makes a new fixture for each test, so neither the world nor a pressed finger carries
// over from one test to the next.
class JoystickTest : public ::testing::Test {
protected:
    // The types are registered before the scene loads, because the scene text names its components
    // by type.
    void SetUp() override {
        eng::RegisterUiTypes(eng::TypeRegistry::Default());
        RegisterGamePlayerTypes(eng::TypeRegistry::Default());
        tw.LoadScene(Scene);
        tw.StepFrames(1); // start and the first layout
    }
    Joystick& Stick() { return tw.Get<Joystick>("C/Stick"); }
    eng::RectTransform& Knob() { return tw.Get<eng::RectTransform>("C/Stick/Base/Knob"); }
    eng::InputState& In() { return tw.world().GetInput(); }
    void Step() { tw.StepFrames(1); }

    TestWorld tw;
};

// The scene places the knob at (7, 7) with AnchorMin (0, 0), so the centred values below can only
// come from the stick's own start. The canvas names no camera, hence the unset cam. Negative
// ranges and dead zones read back as their absolute values, -2 as 2.
TEST_F(JoystickTest, StartTakesItsCanvasAndCentresTheHandle) {
    Joystick& j = Stick();
    EXPECT_EQ(j.canvas.Get(), &tw.Get<eng::Canvas>("C"));
    EXPECT_EQ(j.baseRect.Get(), &tw.Get<eng::RectTransform>("C/Stick"));
    EXPECT_FALSE(j.cam.IsSet());
    EXPECT_EQ(Knob().AnchorMin, Vector2(0.5f, 0.5f));
    EXPECT_EQ(Knob().AnchoredPosition(), Vector2(0, 0));
    j.HandleRange(-2);
    j.DeadZone(-0.25f);
    EXPECT_FLOAT_EQ(j.HandleRange(), 2);
    EXPECT_FLOAT_EQ(j.DeadZone(), 0.25f);
}

// The offset is divided by the radius of 100 pixels: (50, 0) gives the direction (0.5, 0), and the
// knob stands at 0.5 * 50 = 25 units. The knob keeps the unsnapped input: with both snaps, (-60,
// 10) reports (-1, 0) while the knob stands at (-30, 5). An axis limit does reach the knob, so
// (30, 80) on Horizontal leaves it at (15, 0).
TEST_F(JoystickTest, DragsBecomeAnInputWithinTheUnitCircle) {
    struct Case {
        Vector2 offset; // pixels from the background's centre
        AxisOptions axes;
        bool snapX, snapY;
        float deadZone;
        Vector2 direction;
        Vector2 knob; // anchored position, units
    };
    // The coordinates of a unit vector at 45 degrees, about 0.707. The drag of (300, 300) is (3,
    // 3) in radii, longer than 1, and is cut back to (d, d).
    const float d = std::sqrt(0.5f);
    for (const Case& c : {
             Case{{50, 0}, AxisOptions::Both, false, false, 0, {0.5f, 0}, {25, 0}},
             Case{{0, -300}, AxisOptions::Both, false, false, 0, {0, -1}, {0, -50}}, // beyond the radius
             Case{{300, 300}, AxisOptions::Both, false, false, 0, {d, d}, {50 * d, 50 * d}},
             Case{{10, 10}, AxisOptions::Both, false, false, 0.2f, {0, 0}, {0, 0}}, // inside the dead zone
             Case{{30, 80}, AxisOptions::Horizontal, false, false, 0, {0.3f, 0}, {15, 0}},
             Case{{30, 80}, AxisOptions::Vertical, false, false, 0, {0, 0.8f}, {0, 40}},
             // Both snaps at 45 degrees up-right: (1, 1), of length about 1.41.
             Case{{40, 40}, AxisOptions::Both, true, true, 0, {1, 1}, {20, 20}},
             // Within 22.5 degrees of straight up.
             Case{{10, 60}, AxisOptions::Both, true, true, 0, {0, 1}, {5, 30}},
             Case{{-60, 10}, AxisOptions::Both, true, true, 0, {-1, 0}, {-30, 5}},
             Case{{-20, 5}, AxisOptions::Horizontal, true, true, 0, {-1, 0}, {-10, 0}},
         }) {
        Joystick& j = Stick();
        j.axisOptions = c.axes;
        j.snapX = c.snapX;
        j.snapY = c.snapY;
        // The length is what counts against the dead zone: (10, 10) is about 0.14 long, below 0.2,
        // so both direction and knob stay at zero.
        j.deadZone = c.deadZone;
        // Pressed at the centre, then dragged (anywhere: the drags follow the pointer off the stick).
        In().PointerDown(1, {400, 400});
        Step();
        In().PointerMove(1, Vector2(400, 400) + c.offset);
        Step();
        EXPECT_EQ(j.Direction(), c.direction) << c.offset;
        EXPECT_EQ(Knob().AnchoredPosition(), c.knob) << c.offset;
        // All cases use the same stick, so each must let go before the next one presses. The
        // release also has to bring back both the direction and the knob.
        In().PointerUp(1);
        Step();
        EXPECT_EQ(j.Direction(), Vector2(0, 0));
        EXPECT_EQ(Knob().AnchoredPosition(), Vector2(0, 0));
    }
}

// The latest press owns the drags, but a release is not matched to the owner. Lifting finger 1
// zeroes the input although finger 2 holds the stick, and finger 2 still owns it: its next move to
// (400, 450) gives (0, 0.5).
TEST_F(JoystickTest, ASecondFingerTakesTheStickOverAndEitherReleaseZeroesIt) {
    Joystick& j = Stick();
    In().PointerDown(1, {450, 400});
    Step();
    In().PointerDown(2, {400, 350});
    Step();
    EXPECT_EQ(j.LastPointerId, 2);
    EXPECT_EQ(j.Direction(), Vector2(0, -0.5f));
    In().PointerMove(1, {500, 400}); // the first finger's drags no longer count
    Step();
    EXPECT_EQ(j.Direction(), Vector2(0, -0.5f));
    In().PointerUp(1);
    Step();
    EXPECT_EQ(j.Direction(), Vector2(0, 0)) << "a release of either finger";
    In().PointerMove(2, {400, 450});
    Step();
    EXPECT_EQ(j.Direction(), Vector2(0, 0.5f));
}

// No release is sent here, so finger 1 stays down throughout. The reset clears the input without
// ending the drag, and a move to 470 gives (470 - 400) / 100 = 0.7 even though the background is
// hidden.
TEST_F(JoystickTest, BecomingAliveZeroesTheInputUntilTheFingerMovesAgain) {
    Joystick& j = Stick();
    In().PointerDown(1, {480, 400});
    Step();
    j.InitInputs();
    Step();
    EXPECT_EQ(j.Direction(), Vector2(0, 0));
    EXPECT_FALSE(tw.Object("C/Stick/Base").ActiveSelf()) << "InitInputs hides the background";
    In().PointerMove(1, {470, 400});
    Step();
    EXPECT_EQ(j.Direction(), Vector2(0.7f, 0));
    // Switching the stick off resets it the same way.
    tw.Object("C/Stick/Base").SetActive(true);
    // No frame is stepped before the check, so the reset has to happen within the SetActive call
    // itself.
    tw.Object("C/Stick").SetActive(false);
    EXPECT_EQ(j.Direction(), Vector2(0, 0));
}

// Pixel 300 is 100 pixels from the stick's corner at 200, which is 50 units at scale 2; half of
// the stick's 200 units is the 100 taken off.
TEST_F(JoystickTest, ScreenPointsMapToAnchoredPositionsInItsOwnRectangle) {
    // The stick's rectangle spans 200..600 pixels: its local frame has the pivot (its corner) at 0.
    // The background's anchors are at the middle, so the result counts from the background's centre
    // less half the stick, plus the pivot (0) times the stick's size.
    EXPECT_EQ(Stick().ScreenPointToAnchoredPosition({300, 300}), Vector2(50 - 100, 50 - 100));
}

TEST(JoystickEdges, OutsideACanvasItSaysSoOnceAndIgnoresItsEvents) {
    eng::RegisterUiTypes(eng::TypeRegistry::Default());
    RegisterGamePlayerTypes(eng::TypeRegistry::Default());
    TestWorld tw(R"({"objects": [{"name": "Stick", "components": [{"type": "RectTransform"},
        {"type": "Joystick", "background": "@Stick/Base#RectTransform", "handle": "@Stick/Base/Knob#RectTransform"}],
        "children": [{"name": "Base", "components": [{"type": "RectTransform"}],
                      "children": [{"name": "Knob", "components": [{"type": "RectTransform"}]}]}]}]})");
    // Two frames, so that a message repeated on every frame would be counted twice and fail the
    // check below.
    tw.StepFrames(2);
    EXPECT_EQ(TestWorld::ErrorsContaining("The Joystick is not placed inside a canvas"), 1u);
    Joystick& j = tw.Get<Joystick>("Stick");
    // The handlers are called directly, so the test does not depend on whether a pointer can hit a
    // stick that has no canvas. LastPointerId staying at -1 instead of 4 shows that the press was
    // dropped whole.
    eng::PointerEvent e{4, {900, 900}, {}, {}};
    j.PointerPressed(e);
    j.PointerDragged(e);
    EXPECT_EQ(j.Direction(), Vector2(0, 0));
    EXPECT_EQ(j.LastPointerId, -1);
}

TEST(JoystickEdges, AZeroBackgroundSizeMovesNothing) {
    eng::RegisterUiTypes(eng::TypeRegistry::Default());
    RegisterGamePlayerTypes(eng::TypeRegistry::Default());
    TestWorld tw(Scene);
    // Set before the first frame, so the stick starts with a radius of zero. The press at (450,
    // 420) is off the centre, and dividing its offset by that radius would give infinity; both
    // direction and knob must stay finite.
    tw.Get<eng::RectTransform>("C/Stick/Base").SizeDelta = {0, 0};
    tw.StepFrames(1);
    tw.world().GetInput().PointerDown(1, {450, 420});
    tw.StepFrames(1);
    const Vector2 d = tw.Get<Joystick>("C/Stick").Direction();
    EXPECT_EQ(d, Vector2(0, 0));
    EXPECT_TRUE(std::isfinite(tw.Get<eng::RectTransform>("C/Stick/Base/Knob").AnchoredPosition().x));
}

} // namespace
