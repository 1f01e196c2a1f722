/*
 * Calls UIManager's button handlers directly and checks what changes at once, what waits until the
 * fade has covered the screen, and what waits until it is clear again. StartWithPlayer builds the
 * scene with an inactive player and hands it to the game manager; UntilCovered and UntilClear then
 * step to the two moments at which delayed work has been done. Tests write game state, player
 * state and saved data by hand between those steps, so the place of such a write decides which
 * phase a later check is about.
 */
#include "game/map/UnLockCharacterNPC.h"
#include "game/player/ThirdPersonController.h"
#include "tests/game/UiFixture.h"

namespace {

using ui_test::SceneOptions;
using ui_test::UiTest;

// An inactive player: the handlers drive its state and jump flag, nothing of it runs.
constexpr const char* PlayerObject =
    R"({"name": "Player", "active": false, "components": [{"type": "ThirdPersonController"}]},)";

class HandlersTest : public UiTest {
protected:
    // PlayerObject ends in a comma, so extra can follow it directly, and the fragments passed as
    // extra end in one too. A test may call this again for a new start; saved data carries over,
    // as the intro test needs.
    void StartWithPlayer(std::string extra = "") {
        SceneOptions options;
        options.extraObjects = PlayerObject + extra;
        Start(options);
        Settle();
        Game().PlayerController =
            eng::Ref<ThirdPersonController>(world->Get<ThirdPersonController>("Player"));
    }
    ThirdPersonController& Player() { return world->Get<ThirdPersonController>("Player"); }
    // Looks at the flag before stepping, so it takes no frame when the screen is covered already.
    // The limit of 200 leaves ample room for a cover of about 60 frames. A failed ASSERT leaves
    // just this helper, and the calling test goes on.
    void UntilCovered() {
        for (int i = 0; i < 200 && !Ui().IsCompleteFadeOut; ++i)
            Step();
        ASSERT_TRUE(Ui().IsCompleteFadeOut);
    }
    // The larger limit has to span what is left of the hold as well as the uncovering.
    void UntilClear() {
        for (int i = 0; i < 300 && !Ui().IsCompleteFadeIn; ++i)
            Step();
        ASSERT_TRUE(Ui().IsCompleteFadeIn);
    }
};

TEST_F(HandlersTest, StartSavesTheChoiceThenSetsUpTheRunCoveredThenMakesThePlayerAlive) {
    StartWithPlayer();
    world->Get<SelectCharacter>("Carousel").CurrIdx = 1;
    // A loaded run and a used life are put in first, so that the reset made by the start button
    // can be seen.
    Data().IsLoadData(true);
    Data().LifeCount(1);
    Ui().OnClick_StartGame();
    EXPECT_EQ(Data().SelectCharacterIdx(), 1) << "saved before the covered moment spawns it";
    EXPECT_FALSE(Data().IsLoadData()) << "a fresh run record";
    EXPECT_EQ(Data().LifeCount(), 0);
    EXPECT_EQ(Game().State, eGameState::Title) << "nothing is seen to change";

    UntilCovered();
    EXPECT_EQ(Game().State, eGameState::Playing);
    EXPECT_TRUE(Game().IsGameSettingTime);
    // Written after the covered moment, so the Alive found below must come from the uncovered one.
    Player().State = ePlayerState::Waiting;
    UntilClear();
    EXPECT_FALSE(Game().IsGameSettingTime);
    EXPECT_EQ(Player().State, ePlayerState::Alive);
}

TEST_F(HandlersTest, StartFromTheTitleAsksToContinueASavedRun) {
    StartWithPlayer();
    Data().IsLoadData(true);
    Ui().OnClick_SelectCharacter();
    EXPECT_TRUE(Shown("AskContinueGamePage"));
    Step(200);
    EXPECT_FALSE(Shown("Fade")) << "no fade for the question";

    // Without a saved run the same button goes on to the character selection. The question is
    // closed by hand here, so the last check of this test shows that it was not opened again.
    Data().IsLoadData(false);
    Obj("AskContinueGamePage").SetActive(false);
    Ui().OnClick_SelectCharacter();
    EXPECT_TRUE(Shown("Panel_Title")) << "changed only while covered";
    UntilCovered();
    EXPECT_FALSE(Shown("Panel_Title"));
    EXPECT_TRUE(Shown("Panel_SelectCharacter"));
    EXPECT_FALSE(Shown("TitleCam"));
    EXPECT_FALSE(Shown("TitleCharacter"));
    EXPECT_TRUE(Shown("Carousel"));
    EXPECT_FALSE(Shown("AskContinueGamePage"));
}

TEST_F(HandlersTest, TheContinueAnswers) {
    StartWithPlayer();
    Obj("AskContinueGamePage").SetActive(true);
    Ui().OnClick_ContinueGame(true);
    EXPECT_TRUE(Data().IsLoadData());
    EXPECT_FALSE(Shown("AskContinueGamePage"));
    UntilCovered();
    EXPECT_EQ(Game().State, eGameState::Playing);
    // Both values are set by hand while the screen is covered, so that the change made once it is
    // clear is visible.
    Game().IsGameSettingTime = true;
    Player().State = ePlayerState::Waiting;
    UntilClear();
    EXPECT_FALSE(Game().IsGameSettingTime);
    EXPECT_EQ(Player().State, ePlayerState::Alive);

    // The No answer gets a new start because the Yes answer left the game in Playing. No drops the
    // saved run and returns to the character selection with the state still Title.
    StartWithPlayer();
    Data().IsLoadData(true);
    Obj("AskContinueGamePage").SetActive(true);
    Ui().OnClick_ContinueGame(false);
    EXPECT_FALSE(Data().IsLoadData());
    UntilCovered();
    EXPECT_EQ(Game().State, eGameState::Title);
    EXPECT_TRUE(Shown("Panel_SelectCharacter"));
    EXPECT_FALSE(Shown("Panel_Title"));
}

TEST_F(HandlersTest, BackToTheTitleFromTheSettings) {
    StartWithPlayer();
    // Settings opened in play stop the clock, and a fade stands still at time scale 0. Going to
    // the title must therefore restore the scale at once, or the covered moment would never come.
    Game().State = eGameState::Playing;
    Obj("Panel_GameOver").SetActive(true);
    Ui().ActiveSettingPanel(true);
    ASSERT_FLOAT_EQ(TimeScale(), 0.0f);
    Player().State = ePlayerState::Alive;
    Ui().OnClick_GoTitle();
    EXPECT_EQ(Player().State, ePlayerState::Waiting);
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f) << "the fade must run";
    EXPECT_FALSE(Shown("Panel_Setting"));
    EXPECT_FALSE(Shown("Panel_GameOver"));
    // The play panel and the Playing state stay until the screen is covered, so the player does
    // not see the switch. The settings and game-over panels go at once.
    EXPECT_TRUE(Shown("Panel_GamePlay"));
    EXPECT_EQ(Game().State, eGameState::Playing);
    UntilCovered();
    EXPECT_EQ(Game().State, eGameState::Title);
    UntilClear();
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

TEST_F(HandlersTest, SkippingTheIntro) {
    // The first start is there to reach the saved data. With the first-start flag cleared, the
    // second start shows the skip button.
    Start();
    Data().IsFirstGameStart(false);
    StartWithPlayer();
    ASSERT_TRUE(Shown("Btn_CinemaSkip"));
    Player().State = ePlayerState::Alive;
    Ui().OnClick_CinemaSkip();
    EXPECT_FALSE(Shown("Btn_CinemaSkip"));
    EXPECT_EQ(Player().State, ePlayerState::Waiting);
    // The fade advances with scaled time, so the clock must run before the steps that wait for the
    // cover.
    world->world().GetClock().TimeScale(1.0f);
    UntilCovered();
    EXPECT_EQ(Game().State, eGameState::Title);
    EXPECT_FALSE(Data().IsFirstGameStart()) << "the skip leaves the flag";
}

// Each pair opens something that stops the clock during play and closes it by one of the ways out.
// A new way to close such a panel belongs in this table, since a forgotten restore would leave the
// game frozen.
TEST_F(HandlersTest, EveryClosingPathRestoresTheTimeScale) {
    StartWithPlayer(R"({"name": "Npc", "components": [{"type": "UnLockCharacterNPC", "UnlockPrice": 5}]},)");
    auto& npc = world->Get<UnLockCharacterNPC>("Npc");
    struct Case {
        const char* name;
        std::function<void()> open, close;
    };
    const Case cases[] = {
        {"settings closed", [this] { Ui().ActiveSettingPanel(true); },
         [this] { Ui().ActiveSettingPanel(false); }},
        {"settings toggled", [this] { Ui().OnClick_Option_Toggle(); },
         [this] { Ui().OnClick_Option_Toggle(); }},
        {"back to title", [this] { Ui().ActiveSettingPanel(true); }, [this] { Ui().OnClick_GoTitle(); }},
        {"unlock yes", [&] { Ui().SetActiveAskUnLockCharacter(true, &npc); },
         [this] { Ui().OnClick_UnlockCharacter(true); }},
        {"unlock no", [&] { Ui().SetActiveAskUnLockCharacter(true, &npc); },
         [this] { Ui().OnClick_UnlockCharacter(false); }},
    };
    for (const Case& c : cases) {
        // Going back to the title ends in the Title state, where opening the settings does not
        // stop the clock, so Playing is set again for the next pair.
        Game().State = eGameState::Playing;
        c.open();
        EXPECT_FLOAT_EQ(TimeScale(), 0.0f) << c.name;
        c.close();
        EXPECT_FLOAT_EQ(TimeScale(), 1.0f) << c.name;
        // Lets the fade started by the way back to the title finish before the next pair opens its
        // panel.
        Step(300);
    }
}

TEST_F(HandlersTest, TheUnlockAnswer) {
    StartWithPlayer(
        R"({"name": "Npc", "components": [{"type": "UnLockCharacterNPC", "UnlockPrice": 100}]},)");
    auto& npc = world->Get<UnLockCharacterNPC>("Npc");
    struct Case {
        int eggs;
        bool yes;
        int eggsAfter;
        bool thanked, refused;
    };
    // The price is 100. Exactly 100 eggs are enough and leave 0, 99 are refused and stay 99, and a
    // No with 500 spends nothing and shows neither message.
    for (const Case c : {Case{100, true, 0, true, false}, Case{99, true, 99, false, true},
                         Case{500, false, 500, false, false}}) {
        Data().EggCoin(c.eggs);
        // The two messages stay as the previous case left them unless hidden here, which would
        // spoil the checks below.
        Obj("Txt_GetNewFriend").SetActive(false);
        Obj("Txt_NotEnoughEgg").SetActive(false);
        Game().SetIsWaitPlaying(true);
        Ui().SetActiveAskUnLockCharacter(true, &npc);
        Ui().OnClick_UnlockCharacter(c.yes);
        EXPECT_EQ(Data().CachedEggCoin, c.eggsAfter) << c.eggs;
        // A purchase writes the new total, 0 in this table. The other two answers leave the label
        // at its starting 0, because setting the saved eggs directly does not touch it.
        EXPECT_EQ(Label("Txt_TotalEggCount_UnlockPage"), std::to_string(c.thanked ? c.eggsAfter : 0))
            << c.eggs;
        EXPECT_EQ(Shown("Txt_GetNewFriend"), c.thanked) << c.eggs;
        EXPECT_EQ(Shown("Txt_NotEnoughEgg"), c.refused) << c.eggs;
        EXPECT_FALSE(Game().IsWaitPlaying) << "play resumes";
        EXPECT_FALSE(Ui().CurrTalkingNPC.IsSet());
        EXPECT_FALSE(Shown("Panel_AskUnlockCharacter"));

        // The first answer cleared CurrTalkingNPC, so a repeated tap has nobody to pay. With 500
        // eggs left, the price would otherwise be taken here.
        Ui().OnClick_UnlockCharacter(true);
        EXPECT_EQ(Data().CachedEggCoin, c.eggsAfter) << "a second answer finds no NPC";
    }
}

TEST_F(HandlersTest, TheCheckPointAnswerSpendsTheLife) {
    StartWithPlayer();
    // Both answers use up the life, so it is given back at the start of each round.
    for (bool yes : {true, false}) {
        Game().State = eGameState::GameOver;
        Data().LifeCount(1);
        Ui().ActiveAskResurrectionAtCheckPointUI();
        Ui().OnClick_ResurrectAtCheckPoint(yes);
        EXPECT_FALSE(Shown("Panel_AskResurrectionAtCheckPoint")) << yes;
        EXPECT_EQ(Data().LifeCount(), 0) << yes;
        // Leaves time for whatever the answer started to run out before the next round.
        Step(400);
    }
}

TEST_F(HandlersTest, BankingWithoutAnAdStartsTheNextRunOnce) {
    StartWithPlayer();
    Game().State = eGameState::GameOver;
    Ui().OnClick_RewardAds_MoreEgg(false);
    EXPECT_EQ(Game().State, eGameState::Resurrection);
    // The second tap comes while the state is already Resurrection and must leave it so.
    Game().State = eGameState::Resurrection;
    Ui().OnClick_RewardAds_MoreEgg(false);
    EXPECT_EQ(Game().State, eGameState::Resurrection)
        << "a second tap while the next run is set up does nothing";
}

// The grey is written to the button's normal colour, 0.78 while held and 1.0 after release. The
// jump flag follows the same two calls, so a press needs its matching release.
TEST_F(HandlersTest, TheJumpButtonHoldsTheJumpAndStaysGreyWhileHeld) {
    StartWithPlayer();
    Ui().OnClickDown_Jump();
    EXPECT_TRUE(Player().IsJumpBtnTouch);
    EXPECT_FLOAT_EQ(world->Get<eng::Button>("Btn_Jump").Colors().normal.r, 0.78f);
    Ui().OnClickUp_Jump();
    EXPECT_FALSE(Player().IsJumpBtnTouch);
    EXPECT_FLOAT_EQ(world->Get<eng::Button>("Btn_Jump").Colors().normal.r, 1.0f);
}

TEST_F(HandlersTest, TheCarouselArrowsRenameTheCharacter) {
    StartWithPlayer(R"({"name": "Resources", "components": [{"type": "ResourceManager",
        "PlayableCharacter": [{"CharacterName": "Hen"}, {"CharacterName": "Chick"}]}]},
        {"name": "M0"}, {"name": "M1"},)");
    auto& carousel = world->Get<SelectCharacter>("Carousel");
    // The carousel gets two entries to match the two names in the resource list, and Init runs
    // after the list is filled. One step forward then names entry 1, one step back entry 0.
    carousel.SelectCharacterDataList = {{eng::Ref<eng::GameObject>(Obj("M0")), {}, 0},
                                        {eng::Ref<eng::GameObject>(Obj("M1")), {}, 1}};
    carousel.Init();
    Ui().OnClick_NextCharacter();
    EXPECT_EQ(Label("Txt_CharacterName"), "Chick");
    Ui().OnClick_BeforeCharacter();
    EXPECT_EQ(Label("Txt_CharacterName"), "Hen");
}

TEST_F(HandlersTest, DevelopmentOperations) {
    StartWithPlayer();
    Data().BestHeight(40);
    Data().BestTime(12.0f);
    // Everything is unlocked first so that the reset to 2 shows, and the labels are filled from
    // the save so that the reset must also rewrite them. After the reset the eggs count from 0,
    // hence 100 after one AddEgg.
    Data().UnlockAllCharacter();
    Ui().InitScore();
    Ui().TestFunc_ResetData();
    EXPECT_EQ(Data().CachedBestHeight, 0);
    EXPECT_EQ(Label("Txt_BestHeight"), "0 m");
    EXPECT_EQ(Data().GetUnlockCount(), 2);

    Ui().TestFunc_AddEgg();
    EXPECT_EQ(Data().CachedEggCoin, 100);
    EXPECT_EQ(Label("Txt_TotalEggCoin_SettingPage"), "100");
    Ui().TestFunc_UnlockAllCharacter();
    EXPECT_EQ(Data().GetUnlockCount(), 7);
}

} // namespace
