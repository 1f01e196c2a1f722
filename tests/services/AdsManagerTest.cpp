/*
 * Drives the game's ad manager against the scripted ad network. The manager initialises the
 * network, loads its interstitial and rewarded units once that is answered, shows a unit on
 * request and reports the outcome through the callback given at initialisation. The tests watch
 * three things: the calls the network recorded, the log texts and the collected results. Requests
 * are answered on later frames, so the number of steps between a call and a check matters.
 * Settings must be loaded before the scene that refers to them, and scripts must be in place
 * before the request they steer.
 */
#include "services/OmbrixKit/AdsManager.h"
#include "sdk/AdMediation.h"
#include "sdk/AdNetwork.h"
#include "tests/services/ServicesWorld.h"

#include <gtest/gtest.h>

namespace {

using eng::test::TestWorld;
using OmbrixKit::AdsManager;
using sdk::AdNetwork;
using services_test::LoadSettings;
using services_test::ServicesWorld;
using End = AdNetwork::ShowScript::End;

// The settings are referred to by asset path, so LoadSettings has to run before this scene is
// loaded. All three ad kinds are switched on, which makes the missing banner load the manager's
// own doing.
constexpr const char* Scene = R"({"objects": [{"name": "Ads", "components": [{"type": "OmbrixKit.AdsManager",
    "ScObjGameSetting": "$Settings/Game", "IsActiveInterstitialAds": true, "IsActiveRewardedAds": true,
    "IsActiveBannerAds": true}]}]})";

class AdsManagerTest : public ::testing::Test {
protected:
    // Returns with the initialisation asked but not answered: no unit can be shown until a frame
    // is stepped. `sharedFields` is spliced into the settings JSON and so begins with a comma.
    AdsManager& Start(std::string_view sharedFields = "") {
        LoadSettings(w.World(), sharedFields);
        w.World().LoadScene(Scene);
        AdsManager* ads = AdsManager::Instance();
        ads->Initialize([this](eAdsResult r) { results.push_back(r); });
        return *ads;
    }
    // Initialised, with every unit's first load answered.
    AdsManager& StartLoaded() {
        AdsManager& ads = Start();
        // The first frame answers the initialisation, and the manager asks for its loads inside
        // that answer; the second frame answers the loads.
        w.Step(2);
        return ads;
    }
    // Counts matching log entries, so comparing with 1 also catches a message logged twice.
    static std::size_t Errors(std::string_view text) { return TestWorld::ErrorsContaining(text); }
    static std::size_t Infos(std::string_view text) {
        return eng::Log::CountContaining(text, eng::LogLevel::Info);
    }

    ServicesWorld w;
    std::vector<eAdsResult> results;
};

TEST_F(AdsManagerTest, StartsTheNetworkOnceAndLoadsEveryConfiguredUnitOnceItAnswers) {
    AdsManager& ads = Start();
    EXPECT_EQ(AdNetwork::Calls(), std::vector<std::string>{"initialize 0 test"})
        << "not PRODUCTION: test mode";
    EXPECT_FALSE(ads.IsInitialized());
    // Units become known only with the network's answer. Before it, a show request logs an error
    // and the callback stays silent, so a caller waiting for a result would wait forever.
    ads.ShowAds(eAdsType::Rewarded, eAdsTier::Normal);
    EXPECT_EQ(Errors("Can't Found AdUnitID when ShowAds!!,  type : Rewarded,  tier : Normal"), 1u);
    EXPECT_TRUE(results.empty()) << "no unit yet: no result at all";

    w.Step();
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_EQ(Infos("TestAdNetwork SDK Initialized"), 1u);
    // Two ad types in three tiers make six loads. The suffix carries the tier: none is Normal, _S
    // is Short and _L is Long.
    for (const char* id : {"Interstitial_Android", "Interstitial_Android_S", "Interstitial_Android_L",
                           "Rewarded_Android", "Rewarded_Android_S", "Rewarded_Android_L"})
        EXPECT_EQ(AdNetwork::CountCalls(std::string("load ") + id), 1) << id;
    EXPECT_EQ(AdNetwork::CountCalls("load Banner_Android"), 0) << "the banner unit is never loaded";
    EXPECT_EQ(Infos("Load Ads, id : Rewarded_Android_S,  type : Rewarded,  tier : Short"), 1u);
    w.Step();
    ASSERT_NE(ads.FindLoadData("Rewarded_Android"), nullptr);
    EXPECT_TRUE(ads.FindLoadData("Rewarded_Android")->IsLoaded);
    EXPECT_TRUE(ads.IsReadyAds(eAdsType::Rewarded, eAdsTier::Long));
    EXPECT_EQ(sdk::AdMediation::SubscriberCount(), 0u) << "mediation stays unsubscribed";

    // A second initialisation is refused with an error and never reaches the network, so the
    // recorded call count stays at 1.
    ads.Initialize([](eAdsResult) {});
    EXPECT_EQ(Errors("Already TestAdNetwork was Initialized!!, Please Try Once!"), 1u);
    EXPECT_EQ(AdNetwork::CountCalls("initialize 0 test"), 1);
}

TEST_F(AdsManagerTest, ProductionBuildsStartWithoutTestMode) {
    LoadSettings(w.World(), R"(, "adNetwork_GameID_AOS": "4711")", 10);
    w.World().LoadScene(Scene);
    AdsManager::Instance()->Initialize({});
    // The recorded call holds the game ID from the settings and lacks the "test" suffix seen in
    // the test above.
    EXPECT_EQ(AdNetwork::Calls(), std::vector<std::string>{"initialize 4711"});
}

TEST_F(AdsManagerTest, AFailedInitialisationIsNotRetriedAndLeavesNoUnits) {
    // Only the success flag is changed, so the INTERNAL_ERROR expected below is the script's
    // default error.
    AdNetwork::Scripted().init.succeed = false;
    AdsManager& ads = Start();
    w.Step(3);
    EXPECT_EQ(Infos("TestAdNetwork SDK Initialization Failed!!, Err : INTERNAL_ERROR"), 1u);
    EXPECT_EQ(AdNetwork::Calls().size(), 1u) << "no retry, no loads";
    ads.ShowAds(eAdsType::Rewarded, eAdsTier::Normal);
    EXPECT_TRUE(results.empty());
}

TEST_F(AdsManagerTest, AFailedLoadIsRetriedInsideItsAnswerUpToThreeTimes) {
    AdNetwork::LoadScript fail{false, AdNetwork::LoadError::NoFill, 1};
    // Five failures: four use up the first load and its three retries, and the fifth is for the
    // reload that a show request triggers later. Each is answered after one frame, so one step
    // below is one answer.
    AdNetwork::Scripted().loads["Rewarded_Android"] = {fail, fail, fail, fail, fail};
    AdsManager& ads = Start();
    w.Step(); // initialised; first loads asked
    for (int answer = 1; answer <= 4; ++answer) {
        w.Step();
        // Answers 1 to 4 leave 2, 3, 4 and 4 loads asked: the fourth failure finds the retry count
        // at 3 and asks for no more.
        const int expectedLoads = std::min(answer + 1, 4);
        EXPECT_EQ(AdNetwork::CountCalls("load Rewarded_Android"), expectedLoads)
            << "answer " << answer << ": the retry is asked inside the failed answer";
    }
    w.Step(5);
    EXPECT_EQ(AdNetwork::CountCalls("load Rewarded_Android"), 4) << "a burst is one load and three retries";
    const OmbrixKit::AdsLoadData& data = *ads.FindLoadData("Rewarded_Android");
    EXPECT_EQ(data.LoadRetryCnt, 3);
    EXPECT_FALSE(data.IsLoaded);
    EXPECT_EQ(
        Errors("TestAdNetwork Load Failed, id : Rewarded_Android,  err : NO_FILL,  msg : no ad to load"), 4u);

    // Within 30 s of the last answer a show request only fails; after it, it fails and reloads once.
    ads.ShowAds(eAdsType::Rewarded, eAdsTier::Normal);
    EXPECT_EQ(results, std::vector<eAdsResult>{eAdsResult::Failed});
    EXPECT_EQ(AdNetwork::CountCalls("load Rewarded_Android"), 4);
    EXPECT_EQ(Errors("ShowAds Failed, Not Ready!!,  id : Rewarded_Android,  type : Rewarded,  tier : Normal"),
              1u);
    // Thirty-one steps of one second each carry the clock past the 30 s wait, so the next show
    // request may reload.
    w.World().StepFrames(31, 1.0);
    ads.ShowAds(eAdsType::Rewarded, eAdsTier::Normal);
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(AdNetwork::CountCalls("load Rewarded_Android"), 5);
    w.Step();
    // The count is not reset by the reload, so its failure finds no retries left. The answer does
    // restart the 30 s wait, which is why the last request below loads nothing.
    EXPECT_EQ(ads.FindLoadData("Rewarded_Android")->LoadRetryCnt, 3) << "a failed reload starts no new burst";
    EXPECT_EQ(AdNetwork::CountCalls("load Rewarded_Android"), 5);
    w.Step();
    ads.ShowAds(eAdsType::Rewarded, eAdsTier::Normal);
    EXPECT_EQ(AdNetwork::CountCalls("load Rewarded_Android"), 5) << "30 s have not passed since that answer";
}

TEST_F(AdsManagerTest, EachShowEndsWithOneResult) {
    struct Case {
        End end;
        eAdsResult result;
    };
    // Every way a show can end maps to one result. An unknown end counts as Complete, just like a
    // finished ad, so the player is not denied the outcome of an unclear show.
    for (const Case c : {Case{End::Completed, eAdsResult::Complete}, Case{End::Skipped, eAdsResult::Skipped},
                         Case{End::Unknown, eAdsResult::Complete}, Case{End::Failed, eAdsResult::Failed}}) {
        // Each case gets a fresh world before its script is set. The manager is fetched again
        // inside the loop, because a reference from the previous round would belong to the old
        // world.
        w.Restart();
        results.clear();
        AdNetwork::Scripted().show.end = c.end;
        AdNetwork::Scripted().show.click = true;
        AdsManager& ads = StartLoaded();
        ads.ShowAds(eAdsType::Interstitial, eAdsTier::Short);
        EXPECT_TRUE(results.empty()) << "a ready ad's result comes later";
        w.Step(5);
        EXPECT_EQ(results, std::vector<eAdsResult>{c.result}) << static_cast<int>(c.end);
        // A started or failed show loads its unit again.
        EXPECT_EQ(AdNetwork::CountCalls("load Interstitial_Android_S"), 2) << static_cast<int>(c.end);
    }
}

TEST_F(AdsManagerTest, ANotReadyUnitFailsBeforeShowAdsReturns) {
    // The unit is known but its load never gets an answer, so it stays unready. Such a request
    // fails inside the call itself, while a ready ad reports on a later frame; callers must cope
    // with both.
    AdNetwork::Scripted().loads["Interstitial_Android"] = {
        {false, AdNetwork::LoadError::Timeout, AdNetwork::Never}};
    AdsManager& ads = StartLoaded();
    ads.ShowAds(eAdsType::Interstitial, eAdsTier::Normal);
    EXPECT_EQ(results, std::vector<eAdsResult>{eAdsResult::Failed});
    EXPECT_EQ(Infos("아직 광고가 준비되지 않았습니다. type : Interstitial,  tier : Normal"), 1u);
    EXPECT_EQ(AdNetwork::CountCalls("show Interstitial_Android"), 0);
}

TEST_F(AdsManagerTest, MissingUnitsReportNothing) {
    AdsManager& ads = Start(R"(, "adNetwork_PlacementID_AOS_Reward_S": "")");
    w.Step(2);
    EXPECT_EQ(Errors("Can't Found AdUnitID when LoadAds!!,  type : Rewarded,  tier : Short"), 1u);
    EXPECT_EQ(AdNetwork::CountCalls("load Rewarded_Android_L"), 1) << "the other tiers load";
    // Neither request has a unit, so neither yields a result. This differs from a known unit that
    // is not loaded, which reports Failed.
    ads.ShowAds(eAdsType::Rewarded, eAdsTier::Short);
    ads.ShowAds(eAdsType::None, eAdsTier::Normal);
    EXPECT_EQ(Errors("Can't Found AdUnitID when ShowAds!!,  type : None,  tier : Normal"), 1u);
    EXPECT_TRUE(results.empty());
}

TEST_F(AdsManagerTest, TheBannerIsNeverLoadedSoItsShowFails) {
    AdsManager& ads = StartLoaded();
    // The banner has a unit ID but no load was asked for it, so it is refused as not ready like
    // any other unit.
    ads.ShowAds(eAdsType::Banner, eAdsTier::Normal);
    EXPECT_EQ(results, std::vector<eAdsResult>{eAdsResult::Failed});
    EXPECT_EQ(Errors("ShowAds Failed, Not Ready!!,  id : Banner_Android,  type : Banner,  tier : Normal"),
              1u);
    EXPECT_FALSE(AdNetwork::BannerShown());
    // Hiding is passed on to the network even though no banner is up.
    ads.HideBanner();
    EXPECT_EQ(AdNetwork::CountCalls("banner hide"), 1);
}

TEST_F(AdsManagerTest, AStartedShowKeepsItsUnitReadyWhileTheNextLoadRuns) {
    AdNetwork::Scripted().show.afterFrames = 5;
    // The first load succeeds, and the one asked when the show starts is never answered. The show
    // itself lasts 5 frames, so it is still running at the checks below.
    AdNetwork::Scripted().loads["Rewarded_Android"] = {{true, {}, 1}, {true, {}, AdNetwork::Never}};
    AdsManager& ads = StartLoaded();
    ads.ShowAds(eAdsType::Rewarded, eAdsTier::Normal);
    w.Step(); // started: the next load is asked and never answers
    EXPECT_TRUE(ads.FindLoadData("Rewarded_Android")->IsLoaded);
    // The ready flag survives the start of a show, so this second request goes through to the
    // network while the first ad is still running.
    ads.ShowAds(eAdsType::Rewarded, eAdsTier::Normal);
    EXPECT_EQ(AdNetwork::CountCalls("show Rewarded_Android"), 2);
}

TEST_F(AdsManagerTest, ShowCallbacksForUnknownUnitsChangeNothing) {
    AdsManager& ads = StartLoaded();
    // A show start makes the manager load that unit again, so an unknown ID surfaces as an error
    // from LoadNextAds.
    ads.OnAdNetworkShowStart("Other");
    EXPECT_EQ(Errors("Can't Found adUnitId when LoadNextAds!!,  id : Other"), 1u);
    ads.LoadNextAds("");
    EXPECT_EQ(Errors("Invalid adUnitId when LoadNextAds!!,  id : "), 1u);
    // A load answer for an unknown unit must not create an entry for it.
    ads.OnAdNetworkAdLoaded("Other");
    EXPECT_EQ(ads.FindLoadData("Other"), nullptr);
}

TEST_F(AdsManagerTest, WithoutASettingsAssetTheNetworkIsNotStarted) {
    // LoadSettings is not called and the component names no settings, so initialisation stops with
    // an error before any network call.
    w.World().LoadScene(
        R"({"objects": [{"name": "Ads", "components": [{"type": "OmbrixKit.AdsManager"}]}]})");
    AdsManager::Instance()->Initialize({});
    EXPECT_TRUE(AdNetwork::Calls().empty());
    EXPECT_EQ(Errors("AdsManager has no GameSetting"), 1u);
}

TEST_F(AdsManagerTest, AManagerMadeOnDemandIsGoneOnceTheAppQuits) {
    w.World().LoadScene(R"({"objects": []})");
    // The scene holds no manager, so this call has to make one. After the quit it returns null
    // instead of making another, so code that runs during shutdown has to check the pointer.
    ASSERT_NE(AdsManager::Instance(), nullptr) << "found or made";
    w.World().world().Quit();
    EXPECT_EQ(AdsManager::Instance(), nullptr);
}

} // namespace
