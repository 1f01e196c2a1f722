/*
 * Builds the test scene as one JSON string from a table of layout members and a set of options,
 * then loads it into a test world. The table drives both the objects placed and the references
 * handed to the UIManager component, so leaving a name out drops its reference and keeps its
 * object. UiTest registers the component types, points the save store at its own folder and owns
 * the world. Start has to run before the accessors at the end of the class, because they
 * dereference the world and the manager instances without a check.
 */
#pragma once
// A small game scene for the screens' tests: every layout member of the screen controller as an object
// of its own (panels, labels, images, buttons, sliders, switch knobs), the save, game, map and carousel
// managers, and a fade cover that starts clear. Frames are stepped with a fixed clock.
#include "engine/camera/RegisterCameraTypes.h"
#include "engine/core/ProcessStatics.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/RegisterUiTypes.h"
#include "foundations/RegisterFoundationsTweenTypes.h"
#include "foundations/RegisterFoundationsTypes.h"
#include "game/audio/RegisterGameAudioTypes.h"
#include "game/cinema/RegisterGameCinemaTypes.h"
#include "game/flow/GameManager.h"
#include "game/flow/RegisterGameFlowTypes.h"
#include "game/map/GameMapManager.h"
#include "game/map/RegisterGameMapTypes.h"
#include "game/player/RegisterGamePlayerTypes.h"
#include "game/save/GameDataManager.h"
#include "game/save/RegisterGameSaveTypes.h"
#include "game/ui/RegisterGameUiTypes.h"
#include "game/ui/UIManager.h"
#include "services/RegisterServicesTypes.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/support/TestWorld.h"

#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui_test {

// One name serves twice: it is the field set on UIManager and the name of the scene object that
// the field refers to.
struct Member {
    std::string_view name;
    // This text decides the kind of reference, not the prefix of the name: Btn_DoubleEggAds has
    // none and is referred to as an object, while Btn_Jump is referred to as a Button.
    std::string_view type; // the component type, or empty for a plain object (panels, pages)
};

// The layout members of the screen controller that the fixture places, with their component types.
inline const std::vector<Member>& LayoutMembers() {
    // Built on the first call and kept for the rest of the process, so the returned reference
    // stays valid. The views point at string literals, which live as long.
    static const std::vector<Member> members = {
        {"Panel_Cinema", ""},
        {"Panel_Title", ""},
        {"Panel_SelectCharacter", ""},
        {"Panel_GamePlay", ""},
        {"Panel_GameOver", ""},
        {"Panel_Setting", ""},
        {"Txt_CinemaScript", "Text"},
        {"Btn_CinemaSkip", "Button"},
        {"AskContinueGamePage", ""},
        {"Txt_TotalEggCoin_SelectCharacterPage", "Text"},
        {"Txt_CharacterName", "Text"},
        {"Img_Tier", "Image"},
        {"Txt_BestHeight", "Text"},
        {"Txt_BestTime", "Text"},
        {"Txt_CurrHeight", "Text"},
        {"Txt_CurrTime", "Text"},
        {"Btn_Jump", "Button"},
        {"Panel_NewRank", ""},
        {"Panel_AskUnlockCharacter", ""},
        {"Panel_NPCTalking", ""},
        {"NPCTalking_SpeechBubble", "RectTransform"},
        {"Txt_AskUnLock", "Text"},
        {"Txt_CurrCollectEggCount", "Text"},
        {"Txt_TotalEggCount_UnlockPage", "Text"},
        {"Txt_GetNewFriend", "Text"},
        {"Txt_NotEnoughEgg", "Text"},
        {"Txt_NPCTalking", "Text"},
        {"Txt_ThisGameHeight", "Text"},
        {"Txt_ThisGameTime", "Text"},
        {"Txt_ThisGameCollectEggCount", "Text"},
        {"Img_NewTier", "Image"},
        {"Panel_AskResurrectionAtCheckPoint", ""},
        {"Btn_DoubleEggAds", ""},
        {"Txt_CameraSensitivity", "Text"},
        {"Txt_CameraDistance", "Text"},
        {"Txt_BGMOnOff", "Text"},
        {"Txt_SFXOnOff", "Text"},
        {"Txt_DecoOnOff", "Text"},
        {"Btn_GoTitle", "Button"},
        {"Txt_TotalEggCoin_SettingPage", "Text"},
        {"Txt_CurrJumpHeight", "Text"},
        {"Txt_DebugMessage", "Text"},
    };
    return members;
}

// The string fields are pasted into the scene text as they are, so each must bring the commas that
// its place needs; a missing or extra one breaks the whole JSON.
struct SceneOptions {
    // Matched by exact field name, including the fields outside LayoutMembers such as "UICamera"
    // or "CameraDistance". A name that matches nothing is ignored without a message.
    std::vector<std::string_view> leaveOut; // members the layout does not set
    bool sound = false;                     // a sound manager (without sources) in the scene
    std::string extraObjects;               // more objects, each followed by a comma
    // A complete JSON array, brackets included; empty means a carousel without characters.
    std::string carousel = "[]";            // the carousel's entries
    // The leading comma is needed because the text lands directly after the component's "type"
    // entry.
    std::string gameData;                   // more fields of the save manager, each after a comma
    // Runs on the fresh world before the scene loads (assets the scene refers to, stand-in scripts).
    std::function<void(eng::test::TestWorld&)> beforeScene;
};

// The raw strings are fmt format strings, so a doubled brace comes out as one JSON brace and a
// single pair is a placeholder. The arguments of the last call fill the placeholders strictly by
// position, so a new placeholder needs its argument at the same place in the list.
inline std::string SceneJson(const SceneOptions& options = {}) {
    auto left = [&](std::string_view name) {
        for (std::string_view n : options.leaveOut)
            if (n == name)
                return true;
        return false;
    };
    // Each entry ends with a comma, which is valid because other objects always follow.
    std::string objects;
    // Each entry starts with a comma, since the list continues the UIManager component after its
    // "type".
    std::string refs;
    for (const Member& m : LayoutMembers()) {
        if (m.type.empty())
            objects += fmt::format(R"({{"name": "{}"}},)", m.name);
        else
            objects += fmt::format(R"({{"name": "{}", "components": [{{"type": "{}"}}]}},)", m.name, m.type);
        // Panel_Title gives "@Panel_Title", the object itself; Txt_BestTime gives
        // "@Txt_BestTime#Text", the component on it. The object was already added above, so a
        // left-out member still exists in the scene and only the controller lacks it.
        if (!left(m.name))
            refs += fmt::format(R"(, "{0}": "@{0}{1}{2}")", m.name, m.type.empty() ? "" : "#", m.type);
    }
    // For fields whose object has another name, such as MyJoystick on "Stick". It yields nothing
    // for a left-out field, so no stray comma remains.
    auto ref = [&](std::string_view name, std::string_view value) {
        return left(name) ? std::string() : fmt::format(R"(, "{}": "{}")", name, value);
    };
    const std::string uiRefs = refs + ref("FadeInOutImage", "@Fade#Image") +
                               ref("UICamera", "@UICam#Camera") + ref("MyJoystick", "@Stick#Joystick") +
                               ref("PlayableCharacters", "@Carousel#SelectCharacter") +
                               ref("MyCinemaDirector", "@Director#CinemaDirector") +
                               ref("TweenSwitchPos_SFX", "@KnobSFX#OmbrixTweenPosition") +
                               ref("TweenSwitchPos_BGM", "@KnobBGM#OmbrixTweenPosition") +
                               ref("TweenSwitchPos_Deco", "@KnobDeco#OmbrixTweenPosition") +
                               ref("CameraSensitivity", "@SliderSensitivity#Slider") +
                               ref("CameraDistance", "@SliderDistance#Slider");
    // The slider's change event is wired to a method of the UIManager on "UI", so a changed value
    // reaches the screen controller through the scene's own event and not through a call by the
    // test.
    auto slider = [](std::string_view name, std::string_view method) {
        return fmt::format(R"({{"name": "{}", "components": [{{"type": "Slider", "OnValueChanged":
            [{{"target": "@UI#UIManager", "method": "{}"}}]}}]}},)",
                           name, method);
    };
    // Start and end position are the same, so as placed the tween has no distance to cover; a
    // movement of the knob needs new end points first.
    auto knob = [](std::string_view name) {
        return fmt::format(R"({{"name": "{}", "components": [{{"type": "RectTransform"}},
            {{"type": "OmbrixTweenPosition", "StartPosition": [0, 5, 0], "EndPosition": [0, 5, 0],
              "Duration": 0.2, "Loop": 1}}]}},)",
                           name);
    };
    // The six placeholders in a row take the extra objects, two sliders and three knobs. "UI"
    // closes the list and is the one object without a comma after it. The sliders name it although
    // it comes later, so they depend on references being resolved across the whole scene.
    return fmt::format(
        R"({{"objects": [{}
        {{"name": "Fade", "components": [{{"type": "Image", "Color": [0, 0, 0, 0]}}]}},
        {{"name": "UICam", "components": [{{"type": "Camera"}}]}},
        {{"name": "Stick", "components": [{{"type": "RectTransform"}}, {{"type": "Joystick"}}]}},
        {{"name": "Director", "components": [{{"type": "CinemaDirector", "enabled": false}}]}},
        {{"name": "TitleCam"}}, {{"name": "TitleCharacter"}},
        {}{}{}{}{}{}
        {{"name": "GameData", "components": [{{"type": "GameDataManager"{}}}]}},
        {}
        {{"name": "Game", "components": [{{"type": "GameManager", "TitleCam": "@TitleCam",
            "TitleCharacter": "@TitleCharacter"}}]}},
        {{"name": "Map", "components": [{{"type": "GameMapManager"}}]}},
        {{"name": "Carousel", "components": [{{"type": "SelectCharacter", "SelectCharacterDataList": {}}}]}},
        {{"name": "UI", "components": [{{"type": "UIManager"{}}}]}}]}})",
        objects, options.extraObjects, slider("SliderSensitivity", "MoveSlider_CameraSensitivity"),
        slider("SliderDistance", "MoveSlider_CameraDistance"), knob("KnobSFX"), knob("KnobBGM"),
        knob("KnobDeco"), options.gameData,
        options.sound ? R"({"name": "Sound", "components": [{"type": "SoundManager"}]},)" : "",
        options.carousel, uiRefs);
}

class UiTest : public ::testing::Test {
protected:
    // Runs before each test and creates no world: the component types must be registered before a
    // scene that names them is loaded, and the save directory must be set before the save manager
    // starts.
    void SetUp() override {
        eng::TypeRegistry& types = eng::TypeRegistry::Default();
        eng::RegisterRenderTypes(types);
        eng::RegisterUiTypes(types);
        eng::RegisterCameraTypes(types);
        RegisterFoundationsTypes(types);
        RegisterFoundationsTweenTypes(types);
        RegisterServicesTypes(types);
        RegisterGameSaveTypes(types);
        RegisterGameAudioTypes(types);
        RegisterGameFlowTypes(types);
        RegisterGamePlayerTypes(types);
        RegisterGameMapTypes(types);
        RegisterGameUiTypes(types);
        RegisterGameCinemaTypes(types);
        // The folder belongs to the fixture object, which googletest creates anew for each test.
        eng::SaveStore::SetDirectory(folder.Path());
    }
    // The world goes first, so its objects are destroyed while the process-wide state is still as
    // they left it.
    void TearDown() override {
        world.reset();
        eng::ProcessStatics::ResetAll();
    }
    // Loads the scene and runs its first frame (the start steps, the start-up fade's first step).
    eng::test::TestWorld& Start(const SceneOptions& options = {}) {
        // A test may call this repeatedly; the reference from an earlier call is then dangling.
        // Process statics and the save folder are kept between calls, since only the end of the
        // test clears the statics.
        world.reset();
        world.emplace();
        if (options.beforeScene)
            options.beforeScene(*world);
        // The hook above has to be finished by now, because the scene text may refer to assets it
        // adds.
        world->LoadScene(SceneJson(options));
        world->StepFrames(1);
        return *world;
    }
    // Lets the start-up fade (1 s cover from clear, 1 s hold, 1 s uncover) end.
    void Settle() { world->StepFrames(200); }
    // With 60 frames to a second, the 200 frames of Settle are about 3.3 s, just past the 3 s that
    // the fade takes.
    void Step(int frames = 1) { world->StepFrames(frames); }

    // Valid only between Start and the end of the test; the instance belongs to the world loaded
    // last.
    UIManager& Ui() { return *UIManager::Instance(); }
    GameManager& Game() { return *GameManager::Instance(); }
    GameDataManager& Data() { return *GameDataManager::Instance(); }
    eng::GameObject& Obj(std::string_view name) { return world->Object(name); }
    bool Shown(std::string_view name) { return Obj(name).ActiveSelf(); }
    // For members placed with a Text component; panels and buttons in this scene carry none.
    std::string Label(std::string_view name) { return world->Get<eng::Text>(name).Value(); }
    // The cover's opacity: 0 as loaded, and higher while the start-up fade covers the scene.
    float Alpha() { return world->Get<eng::Image>("Fade").Color().a; }
    float TimeScale() { return world->world().GetClock().TimeScale(); }

    // Declared before the world so that it is destroyed after it: members go in reverse order, and
    // the folder must outlive whatever may still save.
    eng::test::TempFolder folder;
    // Optional because the world can only be built once SetUp has registered the types, and
    // because Start replaces it.
    std::optional<eng::test::TestWorld> world;
};

} // namespace ui_test
