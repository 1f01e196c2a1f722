/*
 * Checks which panels UIManager shows in each situation, how its labels are worded, and how it
 * copes with a first start, the map editor or a layout that lacks parts. The largest test is a
 * table that runs each operation from two opposite starting pictures and compares the whole panel
 * list. The others put values into the game or saved data, call one update and read the label or
 * picture back. Many of those updates read the stored values at the moment of the call, so the
 * values must be written first.
 */
#include "game/map/ResourceManager.h"
#include "game/map/UnLockCharacterNPC.h"
#include "tests/game/UiFixture.h"

#include <functional>
#include <map>

namespace {

using ui_test::SceneOptions;
using ui_test::UiTest;

// Just the names in this list are compared. A name used in an expected set but absent here would
// go unchecked without any failure, so a new panel has to be added in both places.
const std::vector<std::string_view> Panels = {
    "Panel_Cinema",
    "Panel_Title",
    "Panel_SelectCharacter",
    "Panel_GamePlay",
    "Panel_GameOver",
    "Panel_Setting",
    "Panel_NewRank",
    "Panel_AskUnlockCharacter",
    "Panel_AskResurrectionAtCheckPoint",
    "TitleCam",
    "TitleCharacter",
    "Carousel",
    "Btn_Jump",
    "Stick",
    "Btn_GoTitle",
    "Btn_DoubleEggAds",
};

class ScreensTest : public UiTest {
protected:
    void SetAll(bool on) {
        for (std::string_view p : Panels)
            Obj(p).SetActive(on);
    }
};

// An expected set names the panels an operation must switch; a panel it does not name must keep
// the visibility it had before.
TEST_F(ScreensTest, EachSituationShowsItsPanelSet) {
    using Set = std::map<std::string_view, bool>;
    using Op = std::function<void(UIManager&)>;
    const Op title = [](UIManager& ui) { ui.ActiveTitleUI(); };
    const Op play = [](UIManager& ui) { ui.ActiveInGameUI(); };
    const Op controlsOff = [](UIManager& ui) { ui.SetActiveControllerUI(false); };
    const Op gameOver = [](UIManager& ui) { ui.ActiveGameOverUI(); };
    const Op newRank = [](UIManager& ui) { ui.SetActiveNewRankPanel(true); };
    const Op newRankOff = [](UIManager& ui) { ui.SetActiveNewRankPanel(false); };
    const Op question = [](UIManager& ui) { ui.ActiveAskResurrectionAtCheckPointUI(); };
    const Op settings = [](UIManager& ui) { ui.ActiveSettingPanel(true); };
    const Op settingsOff = [](UIManager& ui) { ui.ActiveSettingPanel(false); };
    // The NPC is looked up when the operation runs, because this table is written before the world
    // is started.
    const Op unlock = [this](UIManager& ui) {
        ui.SetActiveAskUnLockCharacter(true, &world->Get<UnLockCharacterNPC>("Npc"));
    };
    const Op unlockOff = [](UIManager& ui) { ui.SetActiveAskUnLockCharacter(false, nullptr); };

    const Set titleSet = {{"Panel_GamePlay", false}, {"Panel_Setting", false}, {"Panel_Cinema", false},
                          {"Panel_Title", true},     {"TitleCam", true},       {"TitleCharacter", true}};
    const Set playSet = {{"Panel_Title", false},
                         {"Panel_Cinema", false},
                         {"Panel_GameOver", false},
                         {"Panel_NewRank", false},
                         {"Panel_SelectCharacter", false},
                         {"Carousel", false},
                         {"Panel_GamePlay", true},
                         {"Btn_Jump", true},
                         {"Stick", true}};
    // The double-egg button depends on the eggs collected in the run: shown with 3, hidden with 0.
    auto gameOverSet = [](bool bonus) {
        return Set{{"Panel_AskResurrectionAtCheckPoint", false},
                   {"Panel_GamePlay", false},
                   {"Panel_NewRank", false},
                   {"Panel_GameOver", true},
                   {"Btn_DoubleEggAds", bonus}};
    };
    // The way back to the title is offered during play before the climb has started, and not on
    // the title, in the climb or in game over.
    auto settingsSet = [](bool goTitle) {
        return Set{{"Panel_Title", false},
                   {"Panel_GamePlay", false},
                   {"Panel_Setting", true},
                   {"Btn_GoTitle", goTitle}};
    };
    constexpr float Kept = -1.0f; // the time scale is left as it was

    struct Case {
        const char* name;
        eGameState state;
        bool gameStarted;
        int eggs;
        Op op;
        Set set;
        float timeScale;
    };
    const eGameState T = eGameState::Title, P = eGameState::Playing, G = eGameState::GameOver;
    const Case cases[] = {
        {"title", T, false, 0, title, titleSet, Kept},
        {"play", P, false, 0, play, playSet, Kept},
        {"controls off", P, false, 0, controlsOff, {{"Btn_Jump", false}, {"Stick", false}}, Kept},
        {"game over with eggs", G, true, 3, gameOver, gameOverSet(true), Kept},
        {"game over without eggs", G, true, 0, gameOver, gameOverSet(false), Kept},
        {"new rank", G, true, 0, newRank, {{"Panel_GamePlay", false}, {"Panel_NewRank", true}}, Kept},
        {"new rank off", G, true, 0, newRankOff, {{"Panel_NewRank", false}}, Kept},
        {"check-point question", G, true, 0, question, {{"Panel_AskResurrectionAtCheckPoint", true}}, Kept},
        {"settings on the title", T, false, 0, settings, settingsSet(false), Kept},
        {"settings before the climb", P, false, 0, settings, settingsSet(true), 0.0f},
        {"settings in the climb", P, true, 0, settings, settingsSet(false), 0.0f},
        {"settings in game over", G, true, 0, settings, settingsSet(false), 0.0f},
        {"settings closed in play",
         P,
         true,
         0,
         settingsOff,
         {{"Panel_Setting", false}, {"Panel_GamePlay", true}},
         1.0f},
        {"settings closed on the title",
         T,
         false,
         0,
         settingsOff,
         {{"Panel_Setting", false}, {"Panel_Title", true}},
         1.0f},
        {"settings closed in game over", G, true, 0, settingsOff, {{"Panel_Setting", false}}, 1.0f},
        {"unlock question", P, true, 0, unlock, {{"Panel_AskUnlockCharacter", true}}, 0.0f},
        {"unlock question closed", P, true, 0, unlockOff, {{"Panel_AskUnlockCharacter", false}}, 1.0f},
    };
    SceneOptions options;
    options.extraObjects = R"({"name": "Npc", "components": [{"type": "UnLockCharacterNPC"}]},)";
    Start(options);
    Settle();
    for (const Case& c : cases) {
        // Running from all hidden and from all shown catches both a missing switch and an unwanted
        // one. For "new rank off", the second run must hide Panel_NewRank and leave the other
        // panels shown.
        for (bool before : {false, true}) {
            SetAll(before);
            Game().State = c.state;
            Game().IsGameStart = c.gameStarted;
            Game().CurrCollectEggCount = c.eggs;
            // None of the operations writes 0.5, so a scale that was left alone can be told from
            // one set to 0 or 1.
            world->world().GetClock().TimeScale(0.5f);
            c.op(Ui());
            for (std::string_view p : Panels) {
                const auto it = c.set.find(p);
                EXPECT_EQ(Shown(p), it == c.set.end() ? before : it->second) << c.name << ": " << p;
            }
            EXPECT_FLOAT_EQ(TimeScale(), c.timeScale == Kept ? 0.5f : c.timeScale) << c.name;
        }
    }
}

// The toggle differs from ActiveSettingPanel(false) in game over: that call leaves the play panel
// as it was, while the toggle shows it in each state tested here other than Title.
TEST_F(ScreensTest, TheSettingsToggleClosesToThePlayPanelOutsideTheTitle) {
    Start();
    Settle();
    struct Case {
        eGameState state;
        bool title, play;
    };
    for (const Case c : {Case{eGameState::Title, true, false}, Case{eGameState::Playing, false, true},
                         Case{eGameState::GameOver, false, true}, Case{eGameState::Ending, false, true}}) {
        // Starting with everything hidden means a panel seen after closing was shown by the toggle
        // itself.
        SetAll(false);
        Game().State = c.state;
        Ui().OnClick_Option_Toggle();
        EXPECT_TRUE(Shown("Panel_Setting"));
        // The title keeps running behind the settings; the other three states stop the clock.
        EXPECT_FLOAT_EQ(TimeScale(), c.state == eGameState::Title ? 1.0f : 0.0f);
        Ui().OnClick_Option_Toggle();
        EXPECT_FALSE(Shown("Panel_Setting"));
        EXPECT_EQ(Shown("Panel_Title"), c.title) << static_cast<int>(c.state);
        EXPECT_EQ(Shown("Panel_GamePlay"), c.play) << static_cast<int>(c.state);
        EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    }
}

TEST_F(ScreensTest, AFreshSaveShowsZeroRecords) {
    Start();
    EXPECT_EQ(Label("Txt_BestHeight"), "0 m");
    EXPECT_EQ(Label("Txt_BestTime"), "00 : 00 : 00");
    EXPECT_EQ(Label("Txt_CurrHeight"), "0 m");
    EXPECT_EQ(Label("Txt_CurrTime"), "00 : 00 : 00");
    EXPECT_EQ(Label("Txt_CurrCollectEggCount"), "+ 0");
    for (std::string_view total : {"Txt_TotalEggCoin_SettingPage", "Txt_TotalEggCoin_SelectCharacterPage",
                                   "Txt_TotalEggCount_UnlockPage"})
        EXPECT_EQ(Label(total), "0") << total;
}

// The parts are minutes, seconds and hundredths. Hundredths are cut, not rounded: 1.05f is stored
// slightly below 1.05, so it gives 04. Minutes do not carry into hours, so 3600 s reads 60 and
// 6000 s takes three digits.
TEST_F(ScreensTest, TimeTextAtItsEdges) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (const Case c :
         {Case{0.0f, "00 : 00 : 00"}, Case{75.5f, "01 : 15 : 50"}, Case{1.05f, "00 : 01 : 04"},
          Case{59.99f, "00 : 59 : 99"}, Case{3600.0f, "60 : 00 : 00"}, Case{6000.0f, "100 : 00 : 00"}})
        EXPECT_EQ(UIManager::ConvertTimeToString(c.seconds), c.text) << c.seconds;
}

TEST_F(ScreensTest, TextsInTheirForms) {
    Start();
    Data().BestHeight(638);
    Data().BestTime(3600.0f);
    // Writing a record to the save does not refresh its label; InitScore copies both records to
    // the screen.
    Ui().InitScore();
    EXPECT_EQ(Label("Txt_BestHeight"), "638 m");
    EXPECT_EQ(Label("Txt_BestTime"), "60 : 00 : 00");

    Ui().UpdateCurrHeightTxt(37.0f);
    Ui().UpdateCurrTimeTxt(75.5f);
    Ui().UpdateCurrCollectEggCount(12);
    Ui().UpdateThisGameCollectEggCount(7);
    Ui().UpdateTotalEggCoin(250);
    EXPECT_EQ(Label("Txt_CurrHeight"), "37 m");
    EXPECT_EQ(Label("Txt_CurrTime"), "01 : 15 : 50");
    EXPECT_EQ(Label("Txt_CurrCollectEggCount"), "+ 12");
    EXPECT_EQ(Label("Txt_ThisGameCollectEggCount"), "+ 7");
    EXPECT_EQ(Label("Txt_TotalEggCount_UnlockPage"), "250");

    // Differs from the 75.5 s shown as current time, so the game-over page can be seen to take its
    // time from CurrBestTime, while its height comes from the current label.
    Game().CurrBestTime = 61.25f;
    Ui().ActiveGameOverUI();
    EXPECT_EQ(Label("Txt_ThisGameHeight"), "37 m") << "a copy of the run's height";
    EXPECT_EQ(Label("Txt_ThisGameTime"), "01 : 01 : 25") << "the time the best height was reached";

    // 0.125 is exact in binary and lies right between 0.12 and 0.13, so it shows the rounding
    // rule. The whole number below shows that trailing zeros are dropped.
    Ui().UpdateTestValue_CurrJumpHeight(0.125f);
    EXPECT_EQ(Label("Txt_CurrJumpHeight"), "Jump Height\n0.12") << "half to even";
    Ui().UpdateTestValue_CurrJumpHeight(2.0f);
    EXPECT_EQ(Label("Txt_CurrJumpHeight"), "Jump Height\n2");

    // The text reaches the label with its tags untouched, and the label is made visible by the
    // same call.
    Ui().DebugMessage("<b>hello</b>");
    EXPECT_TRUE(Shown("Txt_DebugMessage"));
    EXPECT_EQ(Label("Txt_DebugMessage"), "<b>hello</b>");
}

TEST_F(ScreensTest, TheUnlockQuestionNamesPriceAndCharacter) {
    SceneOptions options;
    options.extraObjects =
        R"({"name": "Npc", "components": [{"type": "UnLockCharacterNPC", "UnlockPrice": 100, "NPCName": "N"}]},)";
    Start(options);
    Ui().SetActiveAskUnLockCharacter(true, &world->Get<UnLockCharacterNPC>("Npc"));
    EXPECT_EQ(Label("Txt_AskUnLock"), "Would you like to give\n100 eggs to N?");
    EXPECT_EQ(Ui().CurrTalkingNPC.Get(), &world->Get<UnLockCharacterNPC>("Npc"));
    // Closing passes no NPC and must not overwrite the stored one: the answer handler still needs
    // it to know whom to pay, and clears it afterwards.
    Ui().SetActiveAskUnLockCharacter(false, nullptr);
    EXPECT_TRUE(Ui().CurrTalkingNPC.IsSet()) << "closing keeps the NPC for the answer";
}

TEST_F(ScreensTest, TheTierPictureIsTheSavedTiersEvenForALevelOutsideTheTable) {
    SceneOptions options;
    // The fragment starts with a comma because it continues an object that already has fields. The
    // table it names is loaded in beforeScene, so that it exists by the time the scene refers to
    // it.
    options.gameData = R"(, "TierData": "$Tiers/Table")";
    options.beforeScene = [](eng::test::TestWorld& w) {
        w.content().LoadFromText("Tiers/Table", R"({"asset": "TierDataTable", "TierDataList": [
            {"TierImg": "Sprites/T0.png"}, {"TierImg": "Sprites/T1.png"}, {"TierImg": "Sprites/T2.png"}]})");
    };
    Start(options);
    EXPECT_EQ(world->Get<eng::Image>("Img_Tier").Sprite(), "Sprites/T0.png") << "a fresh save";
    struct Case {
        int level;
        const char* picture;
    };
    // The table has three tiers, 0 to 2. Level 9 is held to the last and -3 to the first, so an
    // odd saved level still gets a picture.
    for (const Case c : {Case{1, "Sprites/T1.png"}, Case{2, "Sprites/T2.png"}, Case{9, "Sprites/T2.png"},
                         Case{-3, "Sprites/T0.png"}}) {
        // Both pictures are read from the saved level, so it has to be written before the two
        // updates.
        Data().TierLevel(c.level);
        Ui().UpdateTier();
        Ui().UpdateGameOverUI_NewTier();
        EXPECT_EQ(world->Get<eng::Image>("Img_Tier").Sprite(), c.picture) << c.level;
        EXPECT_EQ(world->Get<eng::Image>("Img_NewTier").Sprite(), c.picture) << c.level;
    }
}

TEST_F(ScreensTest, TheCharacterNameComesFromTheCharacterList) {
    SceneOptions options;
    options.extraObjects = R"({"name": "Resources", "components": [{"type": "ResourceManager",
        "PlayableCharacter": [{"CharacterName": "Hen"}, {"CharacterName": "Chick"}]}]},)";
    Start(options);
    auto& carousel = world->Get<SelectCharacter>("Carousel");
    carousel.CurrIdx = 1;
    Ui().UpdateCurrCharacterName();
    EXPECT_EQ(Label("Txt_CharacterName"), "Chick");
    // The list has two names, so index 9 is held to index 1.
    carousel.CurrIdx = 9;
    Ui().UpdateCurrCharacterName();
    EXPECT_EQ(Label("Txt_CharacterName"), "Chick") << "an index beyond the list names its last character";

    // This scene has no resource manager, so there is no list to look in and a fixed word is shown
    // instead.
    Start();
    Ui().UpdateCurrCharacterName();
    EXPECT_EQ(Label("Txt_CharacterName"), "None") << "no character list";
}

TEST_F(ScreensTest, StartUpHidesTheSkipOnTheFirstStartAndFadesUnlessInTheMapEditor) {
    Start();
    EXPECT_TRUE(Data().IsFirstGameStart());
    EXPECT_FALSE(Shown("Btn_CinemaSkip"));
    EXPECT_TRUE(Shown("Fade"));
    Settle();
    EXPECT_FALSE(Shown("Fade")) << "the start-up fade has ended";

    // The flag is saved data, so the next start reads it and offers the skip button.
    Data().IsFirstGameStart(false);
    Start();
    EXPECT_TRUE(Shown("Btn_CinemaSkip"));

    world.reset();
    std::string scene = ui_test::SceneJson();
    const std::string game = R"("type": "GameManager",)";
    // The flag is spliced into the scene text right after the manager's type. The search text must
    // match the fixture's JSON exactly: if it is not found, replace throws std::out_of_range and
    // the test fails here.
    scene.replace(scene.find(game), game.size(), game + R"( "IsMapEditorScene": true,)");
    world.emplace(scene);
    // This world is built without the fixture's Start, so a frame is stepped before looking for
    // the start-up fade.
    Step();
    EXPECT_FALSE(Shown("Fade"));
}

TEST_F(ScreensTest, TheSpeechBubbleShowsAndHides) {
    Start();
    Ui().NPCTalk(true, {0, 2, 0}, "Hi!");
    EXPECT_TRUE(Shown("Panel_NPCTalking"));
    EXPECT_EQ(Label("Txt_NPCTalking"), "Hi!");
    // Hiding passes an empty text, which must not be written to the label.
    Ui().NPCTalk(false, {}, "");
    EXPECT_FALSE(Shown("Panel_NPCTalking"));
    EXPECT_EQ(Label("Txt_NPCTalking"), "Hi!") << "hiding leaves the text";

    SceneOptions options;
    options.leaveOut = {"UICamera"};
    Start(options);
    // Hidden by hand first, so the check below shows that the call itself did not open the bubble.
    Obj("Panel_NPCTalking").SetActive(false);
    Ui().NPCTalk(true, {0, 2, 0}, "Hi!");
    EXPECT_FALSE(Shown("Panel_NPCTalking")) << "without the UI camera nothing shows";
}

TEST_F(ScreensTest, ALayoutMissingMembersNamesThem) {
    Start();
    EXPECT_TRUE(Ui().MissingLayoutMembers().empty());

    SceneOptions options;
    // Three required members and one development label are left out. The comparison is of whole
    // vectors, so the missing names must also come in this order, without the label.
    options.leaveOut = {"Panel_Title", "Btn_Jump", "CameraDistance", "Txt_DebugMessage"};
    Start(options);
    EXPECT_EQ(Ui().MissingLayoutMembers(),
              (std::vector<std::string_view>{"Panel_Title", "Btn_Jump", "CameraDistance"}))
        << "the development labels are not required";
}

} // namespace
