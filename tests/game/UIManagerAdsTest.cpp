#include "sdk/AdNetwork.h"
#include "services/GameAdsHelper.h"
#include "tests/game/UiFixture.h"
#include "tests/services/ServicesWorld.h"

namespace {

using sdk::AdNetwork;
using ui_test::SceneOptions;
using ui_test::UiTest;

// Holds the ad's answer back for 30 frames, which leaves time to press other buttons. The tests
// then step 40 frames to get past it.
void AnswerLate() {
    AdNetwork::Scripted().show.afterFrames = 30;
}

// The egg bonus of the game-over screen with the ad facade and the stand-in ad network.
class AdsTest : public UiTest {
protected:
    // `script` sets the stand-in network's answers (a fresh start clears them).
    void StartWithAds(const std::function<void()>& script, bool rewardedOn = true) {
        SceneOptions options;
        options.extraObjects = fmt::format(
            R"({{"name": "Ads", "components": [{{"type": "OmbrixKit.AdsManager", "ScObjGameSetting": "$Settings/Game",
                "IsActiveRewardedAds": {}}}]}},
            {{"name": "Helper", "components": [{{"type": "GameAdsHelper"}}]}},)",
            rewardedOn);
        // Runs ahead of the scene, so the script is in place before the network starts and the
        // settings exist before AdsManager refers to them.
        options.beforeScene = [&](eng::test::TestWorld& w) {
            script();
            services_test::LoadSettings(w);
        };
        Start(options);
        GameAdsHelper::Instance()->Init();
        Settle(); // the network starts and loads its units
        // Set last, after the frames that settling takes, so that each test begins on the
        // game-over screen with exactly 3 eggs.
        Game().State = eGameState::GameOver;
        Game().CurrCollectEggCount = 3;
    }
};

TEST_F(AdsTest, AWatchedAdDoublesTheEggsOnceAndStartsTheNextRun) {
    StartWithAds(AnswerLate);
    Ui().OnClick_RewardAds_MoreEgg(true);
    EXPECT_TRUE(Ui().IsAdRequestPending());
    // While the request is pending, banking, a second ad and resurrecting must all be ignored.
    Ui().OnClick_RewardAds_MoreEgg(false);
    Ui().OnClick_RewardAds_MoreEgg(true);
    Ui().OnClick_ResurrectAtCheckPoint(false);
    EXPECT_EQ(Game().State, eGameState::GameOver) << "the other answers wait for the ad";
    EXPECT_EQ(Game().CurrCollectEggCount, 3);
    // Past the answer at frame 30. The 3 eggs are doubled once to 6; a second counted ad would
    // give 12.
    Step(40);
    EXPECT_FALSE(Ui().IsAdRequestPending());
    EXPECT_EQ(Game().CurrCollectEggCount, 6);
    EXPECT_EQ(Game().State, eGameState::Resurrection);
}

TEST_F(AdsTest, AnAnswerAfterTheRunMovedOnIsIgnored) {
    StartWithAds(AnswerLate);
    Ui().OnClick_RewardAds_MoreEgg(true);
    Game().State = eGameState::Playing; // the next run began another way
    // Showing the in-game screen drops the pending request. The late answer must then leave the
    // new run's 1 egg as it is, not make it 2.
    Ui().ActiveInGameUI();
    EXPECT_FALSE(Ui().IsAdRequestPending());
    Game().CurrCollectEggCount = 1;
    Step(40);
    EXPECT_EQ(Game().CurrCollectEggCount, 1);
    EXPECT_EQ(Game().State, eGameState::Playing);

    StartWithAds(AnswerLate);
    Ui().OnClick_RewardAds_MoreEgg(true);
    // Here no screen change drops the request. The answer itself finds that the game is no longer
    // over, clears the pending flag and leaves the 3 eggs alone.
    Game().State = eGameState::Resurrection; // the answer comes while the state moved on
    Step(40);
    EXPECT_EQ(Game().CurrCollectEggCount, 3);
    EXPECT_EQ(Game().State, eGameState::Resurrection);
    EXPECT_FALSE(Ui().IsAdRequestPending());
}

TEST_F(AdsTest, AnAdThatCannotAnswerLeavesTheScreenAnswerable) {
    struct Case {
        const char* name;
        bool rewardedOn;
        bool loads;
        int eggsAfterAd; // -1: the ad request changed nothing
    };
    // An ad that never finished loading makes the button bank the 3 eggs and move on at once. With
    // rewarded ads switched off the button changes nothing.
    for (const Case c : {Case{"not ready", true, false, 3}, Case{"no unit", false, true, -1}}) {
        StartWithAds(
            [&] {
                // The load is scripted never to answer, so no ad is ready when the button is
                // pressed.
                if (!c.loads)
                    AdNetwork::Scripted().loads["Rewarded_Android"] = {{true, {}, AdNetwork::Never}};
            },
            c.rewardedOn);
        Ui().OnClick_RewardAds_MoreEgg(true);
        EXPECT_FALSE(Ui().IsAdRequestPending()) << c.name;
        if (c.eggsAfterAd >= 0) {
            EXPECT_EQ(Game().CurrCollectEggCount, c.eggsAfterAd) << c.name << ": banked once, not doubled";
            EXPECT_EQ(Game().State, eGameState::Resurrection) << c.name;
            continue;
        }
        EXPECT_EQ(Game().State, eGameState::GameOver) << c.name;
        // The game is still over, so the answer without an ad has to work.
        Ui().OnClick_RewardAds_MoreEgg(false);
        EXPECT_EQ(Game().State, eGameState::Resurrection) << c.name << ": the player can still bank";
    }
}

} // namespace
