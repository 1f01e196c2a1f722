/*
 * Tests that GameAdsHelper turns the result of an ad request into one run of either the success or
 * the fail action. Start fixes the clock, loads settings and scene, calls Init and steps two
 * frames so that the ad loads are answered. The behaviour of AdNetwork is therefore scripted
 * before Start. A result travels from AdNetwork through AdsManager to the helper, which keeps the
 * two actions of the current request until one of them runs.
 */
#include "services/GameAdsHelper.h"
#include "engine/storage/Preferences.h"
#include "engine/text/DateTimeText.h"
#include "engine/time/WallClock.h"
#include "sdk/AdNetwork.h"
#include "services/OmbrixKit/AdsManager.h"
#include "tests/services/ServicesWorld.h"

#include <gtest/gtest.h>

namespace {

using sdk::AdNetwork;
using services_test::LoadSettings;
using services_test::ServicesWorld;
using End = AdNetwork::ShowScript::End;

// Both ad kinds are switched on so that either can be requested. The ProjectKey "cc" is the prefix
// of the "cc_view" preference read further down.
constexpr const char* Scene = R"({"objects": [
    {"name": "Ads", "components": [{"type": "OmbrixKit.AdsManager", "ScObjGameSetting": "$Settings/Game",
                                    "IsActiveInterstitialAds": true, "IsActiveRewardedAds": true}]},
    {"name": "Pacing", "components": [{"type": "OmbrixInterstitialAdsController", "ProjectKey": "cc",
                                       "DataList": [{"Day": 0, "FreeCnt": 1, "IntervalStage": 2}]}]},
    {"name": "Helper", "components": [{"type": "GameAdsHelper"}]}]})";

class GameAdsHelperTest : public ::testing::Test {
protected:
    // With answerLoads false no frame passes after Init, which leaves the ads uninitialised when
    // the test makes its request.
    GameAdsHelper& Start(bool answerLoads = true) {
        eng::WallClock::Set(std::chrono::system_clock::from_time_t(1798400405));
        LoadSettings(w.World());
        w.World().LoadScene(Scene);
        GameAdsHelper* helper = GameAdsHelper::Instance();
        helper->Init();
        if (answerLoads)
            w.Step(2);
        return *helper;
    }
    // The action holds the counter by reference, so the counter must outlive each frame in which
    // the request can still end.
    std::function<void()> Count(int& n) {
        return [&n] { ++n; };
    }

    ServicesWorld w;
};

TEST_F(GameAdsHelperTest, EachResultRunsExactlyOneAction) {
    struct Case {
        End end;
        bool rewarded;
        bool rewardOnSkipped;
        int success, fail;
    };
    // A skip of a rewarded ad follows rewardOnSkipped, while a failure ignores that flag. An
    // Unknown end counts as success.
    for (const Case c : {
             Case{End::Completed, true, false, 1, 0},
             Case{End::Completed, true, true, 1, 0},
             Case{End::Skipped, true, false, 0, 1},
             Case{End::Skipped, true, true, 1, 0},
             Case{End::Skipped, false, false, 1, 0}, // an interstitial always counts a skip as seen
             Case{End::Unknown, true, false, 1, 0},
             Case{End::Failed, true, true, 0, 1},
             Case{End::Failed, false, false, 0, 1},
         }) {
        // Restart gives a fresh process state, so the script is written after it and before Start.
        w.Restart();
        AdNetwork::Scripted().show.end = c.end;
        GameAdsHelper& helper = Start();
        int success = 0, fail = 0;
        if (c.rewarded)
            helper.OnRewardedAd(c.rewardOnSkipped, Count(success), Count(fail));
        else
            helper.OnInterstitialAd(Count(success), Count(fail));
        w.Step(5);
        const std::string label = std::to_string(static_cast<int>(c.end)) +
                                  (c.rewarded ? " rewarded" : " interstitial") +
                                  (c.rewardOnSkipped ? " rewardOnSkipped" : "");
        EXPECT_EQ(success, c.success) << label;
        EXPECT_EQ(fail, c.fail) << label;
        // Both actions are dropped whichever one ran, so a late second result finds nothing to
        // call.
        EXPECT_FALSE(helper.OnSuccessAdsView) << label;
        EXPECT_FALSE(helper.OnFailAdsView) << label;
    }
}

TEST_F(GameAdsHelperTest, ASecondResultForOneRequestRunsNothing) {
    // The show never ends by itself, so the two direct calls below are the sole results.
    AdNetwork::Scripted().show.afterFrames = AdNetwork::Never;
    GameAdsHelper& helper = Start();
    int success = 0, fail = 0;
    helper.OnRewardedAd(false, Count(success), Count(fail));
    OmbrixKit::AdsManager& ads = *OmbrixKit::AdsManager::Instance();
    // The failure runs the fail action and drops the pair; the completion for the same placement
    // then changes nothing, leaving fail at 1 and success at 0.
    ads.OnAdNetworkShowFailure("Rewarded_Android", AdNetwork::ShowError::Internal, "broken");
    ads.OnAdNetworkShowComplete("Rewarded_Android", AdNetwork::CompletionState::Completed);
    EXPECT_EQ(fail, 1);
    EXPECT_EQ(success, 0);
}

TEST_F(GameAdsHelperTest, NotReadyFailsInsideTheRequestAndBeforeInitialisationNothingRuns) {
    // This load is never answered, so the rewarded ad is not ready when it is requested.
    AdNetwork::Scripted().loads["Rewarded_Android"] = {{true, {}, AdNetwork::Never}};
    GameAdsHelper& helper = Start();
    int success = 0, fail = 0;
    helper.OnRewardedAd(false, Count(success), Count(fail));
    EXPECT_EQ(fail, 1) << "before the request returns";

    // The counters carry over from the first half: fail is already 1, so still reading 1 at the
    // end means the early request ran no action.
    w.Restart();
    GameAdsHelper& early = Start(false);
    early.OnRewardedAd(false, Count(success), Count(fail));
    w.Step(5);
    EXPECT_EQ(fail, 1);
    EXPECT_EQ(success, 0);
    EXPECT_TRUE(early.OnFailAdsView) << "the request stays pending";
}

TEST_F(GameAdsHelperTest, AnActionMayStartTheNextRequest) {
    AdNetwork::Scripted().loads["Rewarded_Android"] = {{true, {}, AdNetwork::Never}};
    GameAdsHelper& helper = Start();
    int second = 0;
    // The rewarded ad is not ready, so this fail action runs inside OnRewardedAd and stores the
    // interstitial's actions in the same two members. The helper must therefore empty them before
    // it runs an action; emptying them afterwards would erase the new request.
    helper.OnRewardedAd(false, {}, [&] { helper.OnInterstitialAd(Count(second), {}); });
    ASSERT_TRUE(helper.OnSuccessAdsView) << "the new request's actions are kept";
    w.Step(5);
    EXPECT_EQ(second, 1);
}

TEST_F(GameAdsHelperTest, EveryRequestStampsTheLastAdViewTime) {
    AdNetwork::Scripted().loads["Rewarded_Android"] = {{true, {}, AdNetwork::Never}};
    GameAdsHelper& helper = Start();
    // The pacing controller already wrote a first stamp when the scene loaded. Moving the clock by
    // five minutes makes a new stamp differ from it.
    const std::string before = eng::Preferences::Default().GetString("cc_view");
    eng::WallClock::Advance(std::chrono::minutes(5));
    helper.OnRewardedAd(false, {}, {}); // not ready: not shown
    const std::string after = eng::Preferences::Default().GetString("cc_view");
    EXPECT_NE(after, before);
    EXPECT_EQ(after, eng::DateTimeText::FormatLocal(eng::WallClock::Now()));
}

} // namespace
