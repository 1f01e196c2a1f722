/*
 * Checks the sound and decoration switches and the two camera sliders: that a change is saved,
 * applied and shown, and shown again by a later start. StartWithSound adds the sound manager and a
 * camera, which some changes need before they take effect. A tap or a slider value goes in, and
 * the result is read back from the saved data, the label, the knob and the follow distance.
 * Starting again within a test keeps the saved data, and the restart checks rest on that.
 */
#include "engine/camera/ThirdPersonFollow.h"
#include "tests/game/UiFixture.h"

namespace {

using ui_test::SceneOptions;
using ui_test::UiTest;

class OptionsTest : public UiTest {
protected:
    void StartWithSound() {
        SceneOptions options;
        options.sound = true;
        options.extraObjects = R"({"name": "PlayerCam", "components": [{"type": "VirtualCamera"},
            {"type": "ThirdPersonFollow"}]},)";
        Start(options);
    }
    // A knob at x 60 means on and at x -60 means off.
    eng::Vector2 Knob(std::string_view name) {
        return world->Get<eng::RectTransform>(name).AnchoredPosition();
    }
    OmbrixTweenPosition& Tween(std::string_view name) { return world->Get<OmbrixTweenPosition>(name); }
    eng::Slider& Slider(std::string_view name) { return world->Get<eng::Slider>(name); }
};

TEST_F(OptionsTest, AFreshSaveShowsEverySwitchOnAndBothSlidersAtHalf) {
    StartWithSound();
    for (std::string_view knob : {"KnobBGM", "KnobSFX", "KnobDeco"})
        EXPECT_EQ(Knob(knob), (eng::Vector2{60, 0})) << knob;
    for (std::string_view label : {"Txt_BGMOnOff", "Txt_SFXOnOff", "Txt_DecoOnOff"})
        EXPECT_EQ(Label(label), "ON") << label;
    EXPECT_EQ(Label("Txt_CameraSensitivity"), "50");
    EXPECT_EQ(Label("Txt_CameraDistance"), "50");
    EXPECT_FLOAT_EQ(Slider("SliderDistance").Value(), 0.5f);
}

TEST_F(OptionsTest, EachSwitchSavesFlipsItsKnobAndIsShownSoAfterARestart) {
    struct Case {
        std::string_view knob, label;
        std::function<void(UIManager&)> tap;
        std::function<bool(GameDataManager&)> saved; // the switch's saved value
        // The sound switches save a mute flag, so turning one off saves true. The decoration
        // switch saves whether decoration is active, so turning it off saves false.
        bool savedAfterOneTap;
    };
    const Case cases[] = {
        {"KnobBGM", "Txt_BGMOnOff", [](UIManager& ui) { ui.OnClickMute_BGM(); },
         [](GameDataManager& d) { return d.CachedBGMMute; }, true},
        {"KnobSFX", "Txt_SFXOnOff", [](UIManager& ui) { ui.OnClickMute_SFX(); },
         [](GameDataManager& d) { return d.CachedSFXMute; }, true},
        {"KnobDeco", "Txt_DecoOnOff", [](UIManager& ui) { ui.OnClickUp_DecorationOnOff(); },
         [](GameDataManager& d) { return d.CachedDecorationActivity; }, false},
    };
    for (const Case& c : cases) {
        StartWithSound();
        c.tap(Ui());
        EXPECT_EQ(c.saved(Data()), c.savedAfterOneTap) << c.knob;
        EXPECT_EQ(Label(c.label), "OFF") << c.knob;
        EXPECT_FLOAT_EQ(Tween(c.knob).StartPosition.x, 60) << c.knob;
        EXPECT_FLOAT_EQ(Tween(c.knob).EndPosition.x, -60) << c.knob;
        EXPECT_FLOAT_EQ(Tween(c.knob).EndPosition.y, 5) << "only x is written";
        // The tap sets the ends of the slide; the knob gets there over the following frames, and
        // 30 are enough.
        Step(30);
        EXPECT_FLOAT_EQ(Knob(c.knob).x, -60) << c.knob;

        Start(); // a new start reads the saved switch
        EXPECT_EQ(Label(c.label), "OFF") << c.knob;
        // No frame is stepped after the start, so the knob has to be placed directly from the save
        // and not slid there.
        EXPECT_EQ(Knob(c.knob), (eng::Vector2{-60, 0})) << c.knob;

        // The second tap starts from a saved off, so the slide must now run from -60 to 60. A
        // direction fixed at the first tap would fail here.
        StartWithSound();
        c.tap(Ui());
        EXPECT_EQ(c.saved(Data()), !c.savedAfterOneTap) << "a second tap turns it back";
        EXPECT_EQ(Label(c.label), "ON");
        EXPECT_FLOAT_EQ(Tween(c.knob).StartPosition.x, -60);
        EXPECT_FLOAT_EQ(Tween(c.knob).EndPosition.x, 60);
    }
}

// Saving a mute that nothing applies would let the switch and the sound disagree, so without the
// sound manager the tap changes neither the save nor the label.
TEST_F(OptionsTest, ASwitchWithoutTheManagerThatAppliesItDoesNothing) {
    Start(); // no sound manager
    Ui().OnClickMute_BGM();
    Ui().OnClickMute_SFX();
    EXPECT_FALSE(Data().CachedBGMMute);
    EXPECT_FALSE(Data().CachedSFXMute);
    EXPECT_EQ(Label("Txt_BGMOnOff"), "ON");
}

TEST_F(OptionsTest, TheDistanceSliderSetsTheFollowDistanceOnceACameraExists) {
    StartWithSound();
    auto& body = world->Get<eng::ThirdPersonFollow>("PlayerCam");
    const float authored = body.CameraDistance;
    // Moving the slider saves and shows the value even while there is no player camera to apply it
    // to.
    Slider("SliderDistance").Value(0.2f);
    EXPECT_FLOAT_EQ(Data().CachedCameraDistance, 0.2f);
    EXPECT_EQ(Label("Txt_CameraDistance"), "20");
    EXPECT_FLOAT_EQ(body.CameraDistance, authored) << "no player camera yet";

    // Does by hand what a spawn does: sets the camera, then runs the slider handler to apply the
    // saved value, here 3 + 22 * 0.2 = 7.4.
    Ui().PlayerCam = eng::Ref<eng::VirtualCamera>(world->Get<eng::VirtualCamera>("PlayerCam"));
    Ui().MoveSlider_CameraDistance();
    EXPECT_FLOAT_EQ(body.CameraDistance, 3.0f + 22.0f * 0.2f) << "the spawn applies the saved value";
    struct Case {
        float value, distance;
    };
    // The slider maps 0 to 1 linearly onto distances 3 to 25, so the middle is 3 + 11 = 14.
    for (const Case c : {Case{0.0f, 3.0f}, Case{0.5f, 14.0f}, Case{1.0f, 25.0f}}) {
        Slider("SliderDistance").Value(c.value);
        EXPECT_FLOAT_EQ(body.CameraDistance, c.distance) << c.value;
    }
    EXPECT_EQ(Label("Txt_CameraDistance"), "100");

    Slider("SliderSensitivity").Value(0.75f);
    EXPECT_FLOAT_EQ(Data().CachedCameraSensitivity, 0.75f);
    EXPECT_EQ(Label("Txt_CameraSensitivity"), "75");
    Start();
    EXPECT_FLOAT_EQ(Slider("SliderSensitivity").Value(), 0.75f) << "saved";
    EXPECT_EQ(Label("Txt_CameraDistance"), "100");
}

} // namespace
