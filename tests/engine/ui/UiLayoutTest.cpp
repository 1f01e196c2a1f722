/*
 * Checks where rectangles end up on the screen and how screen points map back to them. The
 * placement tests load a scene with a canvas, set fields or the screen size, step a frame so the
 * canvas is laid out, then read the corners through ScreenRect or project them with UiSpace. The
 * canvas scale formula is tested apart, without a world. Other tests cover values that are not
 * finite and the search for the canvas an object belongs to.
 */
#include "engine/render/Camera.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiSpace.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace eng::test {
namespace {

class UiLayout : public ::testing::Test {
protected:
    void SetUp() override {
        // Types must be known before a scene names them; the world is still empty when this runs.
        RegisterUiTypes(TypeRegistry::Default());
        RegisterRenderTypes(TypeRegistry::Default());
    }
    // Screen rectangle (min x, min y, max x, max y) of an element after one frame.
    static Rect ScreenRect(const RectTransform& r) {
        // Corner 0 is the lower left and corner 2 the opposite one. Reading them as pixels holds
        // for canvases drawn straight on the screen; under a camera canvas the corners are world
        // points and go through UiSpace::WorldToScreen first.
        const auto c = r.WorldCorners();
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    TestWorld tw;
};

TEST(UiScale, ReferenceResolutionFitsAnyScreen) {
    struct Case {
        CanvasScaling mode;
        float constant;
        Vector2 reference;
        float match;
        Vector2 screen;
        float factor;
    };
    const float inf = std::numeric_limits<float>::infinity();
    for (const Case& c : {
             // FitReference divides screen by reference for each side, and match weighs the two: 0
             // takes the width, 1 the height. Half way blends the logarithms: ratios 4 and 1 give
             // 2 to the power (2 + 0) / 2, which is 2, where a plain mean would give 2.5.
             Case{CanvasScaling::Constant, 2.0f, {1280, 720}, 0, {640, 480}, 2.0f},
             Case{CanvasScaling::FitReference, 1, {1280, 720}, 0, {2560, 1440}, 2.0f},
             Case{CanvasScaling::FitReference, 1, {1280, 720}, 0, {640, 1000}, 0.5f},      // width only
             Case{CanvasScaling::FitReference, 1, {1280, 720}, 1, {640, 1440}, 2.0f},      // height only
             Case{CanvasScaling::FitReference, 1, {1000, 1000}, 0.5f, {4000, 1000}, 2.0f}, // log blend
             // Nothing divides by zero or goes non-finite: such sides count as a fit, a bad factor is 1.
             Case{CanvasScaling::FitReference, 1, {0, 0}, 0.5f, {1280, 720}, 1.0f},
             Case{CanvasScaling::FitReference, 1, {1280, 720}, 0, {0, 0}, 1.0f},
             Case{CanvasScaling::Constant, 0.0f, {1280, 720}, 0, {1280, 720}, 1.0f},
             Case{CanvasScaling::Constant, inf, {1280, 720}, 0, {1280, 720}, 1.0f},
         }) {
        EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor(c.mode, c.constant, c.reference, c.match, c.screen), c.factor)
            << c.reference << " on " << c.screen << " match " << c.match;
    }
}

TEST_F(UiLayout, RectanglesResolveFromAnchorsPivotsSizesAndTheCanvasScale) {
    // A 1280x720 layout on a 640x360 screen: every canvas unit is half a pixel.
    tw.world().GetInput().ScreenSize({640, 360});
    // Scaling 1 fits the canvas to its default reference size, as the scene names none: 640 / 1280
    // and 360 / 720 both give 0.5.
    tw.LoadScene(R"({"objects": [{"name": "C", "components": [{"type": "Canvas", "Scaling": 1}],
        "children": [{"name": "E", "components": [{"type": "RectTransform"}],
                      "children": [{"name": "Inner", "components": [{"type": "RectTransform"}]}]}]}]})");
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, size, position;
        Rect screen; // pixels
    };
    // Expected pixels are canvas units times 0.5. The first element is centred at (640, 360), so
    // it starts at 640 - 100 = 540 and 360 - 50 = 310, which is (270, 155) in pixels. In the last,
    // the pivot is the top edge, 60 units up, so a height of 60 reaches down to 0.
    for (const Case& c : {
             // Point anchors at the centre, the pivot in the middle.
             Case{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {270, 155, 100, 50}},
             // Bottom-left corner, pivot at the element's corner, moved in by 20 units.
             Case{{0, 0}, {0, 0}, {0, 0}, {200, 100}, {20, 20}, {10, 10, 100, 50}},
             // Top-right corner with the pivot there too.
             Case{{1, 1}, {1, 1}, {1, 1}, {100, 100}, {0, 0}, {590, 310, 50, 50}},
             // Stretched over the whole parent, 40 units in on every side.
             Case{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-80, -80}, {0, 0}, {20, 20, 600, 320}},
             // Stretched along the bottom edge, 60 units high, the pivot at its top.
             Case{{0, 0}, {1, 0}, {0.5f, 1}, {0, 60}, {0, 60}, {0, 0, 640, 30}},
         }) {
        RectTransform& e = tw.Get<RectTransform>("C/E");
        e.AnchorMin = c.anchorMin;
        e.AnchorMax = c.anchorMax;
        e.Pivot = c.pivot;
        e.SizeDelta = c.size;
        // Set after the anchors and pivot, since the value is turned into a local position with
        // those in force. The element is reused from case to case, so a field left out would carry
        // over from the previous one.
        e.AnchoredPosition(c.position);
        // One frame lets the canvas apply the screen size and scale before the corners are read.
        tw.StepFrames(1);
        const Rect r = ScreenRect(e);
        EXPECT_NEAR(r.x, c.screen.x, 0.01f) << c.anchorMin << c.anchorMax << c.pivot;
        EXPECT_NEAR(r.y, c.screen.y, 0.01f) << c.anchorMin << c.anchorMax << c.pivot;
        EXPECT_NEAR(r.width, c.screen.width, 0.01f) << c.anchorMin << c.anchorMax << c.pivot;
        EXPECT_NEAR(r.height, c.screen.height, 0.01f) << c.anchorMin << c.anchorMax << c.pivot;
        // Nesting: a child stretched over its parent with a 10-unit margin follows it exactly.
        RectTransform& inner = tw.Get<RectTransform>("C/E/Inner");
        inner.AnchorMin = {0, 0};
        inner.AnchorMax = {1, 1};
        inner.SizeDelta = {-20, -20};
        inner.AnchoredPosition({0, 0});
        tw.StepFrames(1);
        const Rect n = ScreenRect(inner);
        // A size delta of -20 is shared by two sides, 10 units each; at half scale that is 5
        // pixels on the left and 10 off the width.
        EXPECT_NEAR(n.x, c.screen.x + 5, 0.01f);
        EXPECT_NEAR(n.width, c.screen.width - 10, 0.01f);
    }
}

TEST_F(UiLayout, ContentPlacesByAnchoredPositionAndAResizedScreenKeepsIt) {
    // Corner hangs from the lower right with its pivot there too, so its right edge lies 40 in
    // from the screen's. Plain gives just a local position.
    tw.LoadScene(R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}],
        "children": [
          {"name": "Corner", "components": [{"type": "RectTransform", "AnchorMin": [1, 0], "AnchorMax": [1, 0],
                                            "Pivot": [1, 0], "AnchoredPosition": [-40, 40], "SizeDelta": [100, 50]}]},
          {"name": "Plain", "position": [5, 6, 0], "components": [{"type": "RectTransform", "SizeDelta": [10, 10]}]}]}]})");
    tw.StepFrames(1);
    RectTransform& corner = tw.Get<RectTransform>("C/Corner");
    EXPECT_EQ(corner.AnchoredPosition(), Vector2(-40, 40));
    EXPECT_NEAR(ScreenRect(corner).x, 1280 - 40 - 100, 0.01f);
    // Without an authored anchored position the local x and y are the anchored position.
    EXPECT_EQ(tw.Get<RectTransform>("C/Plain").AnchoredPosition(), Vector2(5, 6));

    tw.world().GetInput().ScreenSize({800, 600});
    tw.StepFrames(1);
    // The local position has to change when the parent's size does; the anchored position is the
    // value that is kept, so the gap of 40 to the right edge survives.
    EXPECT_EQ(corner.AnchoredPosition(), Vector2(-40, 40));
    EXPECT_NEAR(ScreenRect(corner).x, 800 - 40 - 100, 0.01f);
    EXPECT_NEAR(ScreenRect(corner).y, 40, 0.01f);
}

TEST_F(UiLayout, ARootCanvasHeldByAnotherObjectIsPlacedAsIfItStoodAlone) {
    // The holder is moved, turned and doubled in scale but carries no canvas, so both canvases
    // below it are roots. If its transform leaked in, the first Box would be 400 wide or out of
    // place.
    tw.LoadScene(R"({"objects": [
        {"name": "Eye", "position": [0, 0, -10], "components": [{"type": "Camera", "FieldOfView": 60}]},
        {"name": "Holder", "position": [300, -40, 7], "rotation": [0, 30, 0], "scale": [2, 2, 2], "children": [
          {"name": "Over", "components": [{"type": "Canvas"}],
           "children": [{"name": "Box", "components": [{"type": "RectTransform", "AnchorMin": [0, 0],
                         "AnchorMax": [0, 0], "Pivot": [0, 0], "AnchoredPosition": [20, 30],
                         "SizeDelta": [200, 100]}]}]},
          {"name": "Through", "components": [{"type": "Canvas", "Mode": 1, "ViewCamera": "@Eye#Camera",
                                              "Distance": 20}],
           "children": [{"name": "Box", "components": [{"type": "RectTransform", "SizeDelta": [200, 100]}]}]}]}]})");
    tw.StepFrames(1);
    const Rect over = ScreenRect(tw.Get<RectTransform>("Holder/Over/Box"));
    EXPECT_NEAR(over.x, 20, 0.01f);
    EXPECT_NEAR(over.y, 30, 0.01f);
    EXPECT_NEAR(over.width, 200, 0.01f);
    const Camera& eye = tw.Get<Camera>("Eye");
    const auto corners = tw.Get<RectTransform>("Holder/Through/Box").WorldCorners();
    // This canvas lies in the world before the camera, so its corners are projected. A centred box
    // 200 wide on a 1280 screen covers x 540 to 740.
    const Vector2 low = UiSpace::WorldToScreen(&eye, corners[0]);
    const Vector2 high = UiSpace::WorldToScreen(&eye, corners[2]);
    EXPECT_NEAR(low.x, 540, 0.05f);
    EXPECT_NEAR(high.x, 740, 0.05f);
    EXPECT_NEAR(high.y - low.y, 100, 0.05f);
}

TEST_F(UiLayout, AValueThatIsNotFiniteIsRefusedWithOneLine) {
    tw.LoadScene(R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}],
        "children": [{"name": "E", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]})");
    RectTransform& e = tw.Get<RectTransform>("C/E");
    // The setter refuses at once and keeps the old value; no frame is needed for the message.
    e.AnchoredPosition({std::nanf(""), 0});
    EXPECT_EQ(TestWorld::ErrorsContaining("anchored position of E is not a finite number"), 1u);
    EXPECT_EQ(e.AnchoredPosition(), Vector2(0, 0)) << "refused";

    // SizeDelta is a plain field, so the assignment itself checks nothing. The check comes while
    // frames run, and three bad frames still give one message.
    e.SizeDelta = {std::numeric_limits<float>::infinity(), 10};
    tw.StepFrames(3);
    EXPECT_EQ(TestWorld::ErrorsContaining("rectangle of E has a value that is not a finite number"), 1u);
    EXPECT_EQ(UiSystem::Of(tw.world()).ElementCount(), 0u) << "neither drawn nor hit";
    e.SizeDelta = {10, 10};
    tw.StepFrames(1);
    EXPECT_EQ(UiSystem::Of(tw.world()).ElementCount(), 1u);
}

TEST_F(UiLayout, PointsMoveBetweenScreenAndRectanglesThroughACameraOrNone) {
    tw.LoadScene(R"({"objects": [
        {"name": "Eye", "position": [0, 0, -10], "components": [{"type": "Camera", "FieldOfView": 60}]},
        {"name": "Over", "components": [{"type": "Canvas"}],
         "children": [{"name": "Box", "components": [{"type": "RectTransform", "SizeDelta": [200, 100]}]}]},
        {"name": "Through", "components": [{"type": "Canvas", "Mode": 1, "ViewCamera": "@Eye#Camera",
                                            "Distance": 20}],
         "children": [{"name": "Box", "components": [{"type": "RectTransform", "SizeDelta": [200, 100]}]}]}]})");
    tw.StepFrames(1);
    const Camera& eye = tw.Get<Camera>("Eye");
    for (const char* canvas : {"Over", "Through"}) {
        // A null camera stands for the canvas drawn straight on the screen.
        const Camera* cam = std::string(canvas) == "Over" ? nullptr : &eye;
        const RectTransform& box = tw.Get<RectTransform>(std::string(canvas) + "/Box");
        // The box is centred on the screen either way.
        const Vector2 centre = UiSpace::WorldToScreen(cam, box.Position());
        EXPECT_NEAR(centre.x, 640, 0.05f) << canvas;
        EXPECT_NEAR(centre.y, 360, 0.05f) << canvas;
        Vector2 local;
        // Local points count from the pivot at the box centre: 690 - 640 = 50 and 380 - 360 = 20.
        ASSERT_TRUE(UiSpace::ScreenToLocal(box, {690, 380}, cam, local)) << canvas;
        EXPECT_NEAR(local.x, 50, 0.05f) << canvas;
        EXPECT_NEAR(local.y, 20, 0.05f) << canvas;
        Vector3 world;
        ASSERT_TRUE(UiSpace::ScreenToPlane(box, {690, 380}, cam, world));
        const Vector2 back = UiSpace::WorldToScreen(cam, world);
        EXPECT_NEAR(back.x, 690, 0.05f) << canvas;
        // The box covers x 540 to 740 and y 310 to 410, so these two points lie 5 pixels inside
        // and 5 outside.
        EXPECT_TRUE(UiSpace::ContainsScreenPoint(box, {735, 405}, cam)) << canvas;
        EXPECT_FALSE(UiSpace::ContainsScreenPoint(box, {745, 360}, cam)) << canvas;
    }
    // A camera looking away from the plane sees no point of it.
    tw.Object("Eye").GetTransform().EulerAngles({0, 180, 0});
    Vector3 world;
    EXPECT_FALSE(UiSpace::ScreenToPlane(tw.Get<RectTransform>("Over/Box"), {640, 360}, &eye, world));
}

TEST_F(UiLayout, TheNearestCanvasIsOnTheObjectOrAParent) {
    tw.LoadScene(R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}],
        "children": [{"name": "Inner", "components": [{"type": "Canvas", "SortOrder": 3}],
                      "children": [{"name": "Leaf", "components": [{"type": "RectTransform"}]}]}]},
        {"name": "Loose", "components": [{"type": "RectTransform"}]}]})");
    // The search starts at the object itself and climbs, stopping at the first canvas: Leaf finds
    // Inner, not C. No frame has run, so the answer rests on the hierarchy alone.
    EXPECT_EQ(Canvas::Nearest(tw.Object("C/Inner/Leaf")), &tw.Get<Canvas>("C/Inner"));
    EXPECT_EQ(Canvas::Nearest(tw.Object("C")), &tw.Get<Canvas>("C"));
    EXPECT_EQ(Canvas::Nearest(tw.Object("Loose")), nullptr);
    EXPECT_TRUE(tw.Get<Canvas>("C").IsRootCanvas());
    EXPECT_FALSE(tw.Get<Canvas>("C/Inner").IsRootCanvas());
}

} // namespace
} // namespace eng::test
