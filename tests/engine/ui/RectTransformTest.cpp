/*
 * Pins down how a UI rectangle turns anchors, pivot and size into a position and an extent. The
 * fixture hangs a knob under a 200 by 100 panel; its tests write one side of the conversion and
 * read the other, such as anchored against local position. A last test loads elements from JSON,
 * which needs the UI types registered before the world is built.
 */
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

class UiRect : public ::testing::Test {
protected:
    TestWorld tw;
    // The members build on one another in declaration order: the world first, then an object, then
    // the component on it. Moving one up would use a member not set up yet.
    GameObject& panel = tw.world().CreateObject("panel");
    RectTransform& panelRect = panel.AddComponent<RectTransform>();
    GameObject& knob = tw.world().CreateObject("knob");
    RectTransform& knobRect = knob.AddComponent<RectTransform>();

    void SetUp() override {
        panelRect.SizeDelta = {200, 100};
        knob.GetTransform().SetParent(&panel.GetTransform(), false);
    }
};

TEST_F(UiRect, WithoutAParentRectangleTheAnchoredPositionIsTheLocalOne) {
    knob.GetTransform().SetParent(nullptr, false);
    knob.GetTransform().LocalPosition({3, 4, 5});
    EXPECT_EQ(knobRect.AnchoredPosition(), Vector2(3, 4));
}

TEST_F(UiRect, AnchoredPositionIsMeasuredFromTheAnchorsInTheParent) {
    struct Case {
        Vector2 anchorMin, anchorMax, pivot;
        Vector2 reference; // in the parent's frame, whose rectangle runs from (-100, -50) to (100, 50)
    };
    for (auto c : {Case{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}},
                   Case{{0, 0}, {0, 0}, {0.5f, 0.5f}, {-100, -50}}, Case{{1, 1}, {1, 1}, {0, 0}, {100, 50}},
                   // Stretched anchors: the reference moves with the pivot across the span.
                   Case{{0, 0}, {1, 0}, {0.25f, 0}, {-50, -50}}}) {
        knobRect.AnchorMin = c.anchorMin;
        knobRect.AnchorMax = c.anchorMax;
        knobRect.Pivot = c.pivot;
        EXPECT_EQ(knobRect.AnchorReference(), c.reference);
        // Written after the anchors and pivot, because it is turned into a local position with
        // those in force. In the stretched case the reference x is -100 + 0.25 * 200 = -50, so
        // anchored 10 becomes local -40.
        knobRect.AnchoredPosition({10, -10});
        EXPECT_EQ(knob.GetTransform().LocalPosition(), Vector3(c.reference.x + 10, c.reference.y - 10, 0));
        EXPECT_EQ(knobRect.AnchoredPosition(), Vector2(10, -10));
    }
}

TEST_F(UiRect, WritingTheAnchoredPositionKeepsZ) {
    knob.GetTransform().LocalPosition({0, 0, 7});
    knobRect.AnchoredPosition({1, 2});
    EXPECT_EQ(knob.GetTransform().LocalPosition(), Vector3(1, 2, 7));
}

TEST_F(UiRect, SizeAddsTheAnchorSpanOfTheParent) {
    knobRect.AnchorMin = {0, 0};
    knobRect.AnchorMax = {1, 1};
    // The anchors span the whole panel, so the size is 200 - 20 by 100 - 20.
    knobRect.SizeDelta = {-20, -20};
    EXPECT_EQ(knobRect.Size(), Vector2(180, 80));
}

TEST_F(UiRect, WorldPositionIsTheTransforms) {
    panel.GetTransform().Position({5, 5, 5});
    // The panel stands away from the origin, so a local position taken for a world one would show
    // here.
    knobRect.Position({1, 2, 3});
    EXPECT_EQ(knob.GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(knobRect.Position(), Vector3(1, 2, 3));
}

TEST(UiContent, ElementsLoadTheirFields) {
    RegisterUiTypes(TypeRegistry::Default());
    TestWorld tw(R"({"objects": [{"name": "Label", "components": [
        {"type": "RectTransform", "AnchorMin": [0, 1], "SizeDelta": [50, 20]},
        {"type": "Text", "Value": "ON", "RichText": false, "Color": [1, 0, 0]},
        {"type": "Image", "Color": [0, 0, 1, 0.5]}]}]})");
    EXPECT_TRUE(TestWorld::Errors().empty());
    EXPECT_EQ(tw.Get<RectTransform>("Label").AnchorMin, Vector2(0, 1));
    EXPECT_EQ(tw.Get<RectTransform>("Label").SizeDelta, Vector2(50, 20));
    const Text& text = tw.Get<Text>("Label");
    EXPECT_EQ(text.Value(), "ON");
    EXPECT_FALSE(text.RichText());
    // Three numbers in the content leave alpha at 1; the image below gives a fourth and keeps its
    // 0.5.
    EXPECT_EQ(text.Color(), Color(1, 0, 0, 1));
    EXPECT_EQ(tw.Get<Image>("Label").Color(), Color(0, 0, 1, 0.5f));
}

} // namespace
} // namespace eng::test
