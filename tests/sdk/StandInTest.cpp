/*
 * Checks the local replacements for the ad network, leaderboard, notifications, metrics,
 * attribution and platform bridge. A request returns at once and its answer is posted to a later
 * frame, so the tests ask, step the world and then compare what arrived. The ad tests share a
 * listener that stamps each answer with its frame number, which lets one list of strings prove
 * order, timing and absence together. Scripts set before a request choose its outcome and delay.
 * The last two tests look at what reaches the disk instead: scores in the save store and lines in
 * the service log.
 */
#include "engine/core/ProcessStatics.h"
#include "engine/storage/SaveStore.h"
#include "sdk/AdNetwork.h"
#include "sdk/Attribution.h"
#include "sdk/CallbackPump.h"
#include "sdk/GameMetrics.h"
#include "sdk/GameServices.h"
#include "sdk/LocalNotifications.h"
#include "sdk/PlatformBridge.h"
#include "sdk/ServiceLog.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace {

using sdk::AdNetwork;
using End = AdNetwork::ShowScript::End;

// Writes down every answer of the ad network, with the frame it came in.
class AdListener final : public eng::Behaviour,
                         public AdNetwork::InitializationListener,
                         public AdNetwork::LoadListener,
                         public AdNetwork::ShowListener {
public:
    std::vector<std::string> got;
    // The stamp comes from the current world's clock, where the first stepped frame is 1, so an ad
    // loaded on that frame reads "1 loaded b".
    void Note(std::string what) {
        got.push_back(std::to_string(eng::World::Current().GetClock().FrameCount()) + " " + what);
    }
    void OnInitializationComplete() override { Note("init"); }
    // The message text is left out of the note, so expectations depend on the error's name alone.
    void OnInitializationFailed(AdNetwork::InitializationError e, const std::string&) override {
        Note(std::string("init failed ") + sdk::NameOf(e));
    }
    void OnAdNetworkAdLoaded(const std::string& id) override { Note("loaded " + id); }
    void OnAdNetworkFailedToLoad(const std::string& id, AdNetwork::LoadError e, const std::string&) override {
        Note("load failed " + id + " " + sdk::NameOf(e));
    }
    void OnAdNetworkShowFailure(const std::string& id, AdNetwork::ShowError e, const std::string&) override {
        Note("show failed " + id + " " + sdk::NameOf(e));
    }
    void OnAdNetworkShowStart(const std::string& id) override { Note("start " + id); }
    void OnAdNetworkShowClick(const std::string& id) override { Note("click " + id); }
    void OnAdNetworkShowComplete(const std::string& id, AdNetwork::CompletionState s) override {
        Note("complete " + id + " " + sdk::NameOf(s));
    }
};

class StandInTest : public ::testing::Test {
protected:
    // The world is a member and so exists before this body runs. The listener type is registered
    // before a component of it is added; the world owns that component, and the pointer here only
    // borrows it.
    StandInTest() {
        eng::TypeRegistry::Default().Register<AdListener>();
        listener = &w.world().CreateObject("Listener").AddComponent<AdListener>();
    }
    eng::test::TestWorld w;
    AdListener* listener;
};

TEST_F(StandInTest, AnswersComeOnLaterFramesInTheOrderAsked) {
    std::vector<int> order;
    // The outer answer posts a further one while the pump is running. Frame 1 delivers 1 and 2,
    // and 3 has to wait for frame 2, so an answer that keeps posting cannot hold up a frame.
    sdk::CallbackPump::Post([&] {
        order.push_back(1);
        sdk::CallbackPump::Post([&] { order.push_back(3); });
    });
    sdk::CallbackPump::Post([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty()) << "never inside the call that asked";
    w.StepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2})) << "one posted while answering waits a frame";
    w.StepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

    // The throwing answer is queued first on purpose: 4 arrives only if the pump catches the
    // exception and carries on.
    sdk::CallbackPump::Post([] { throw std::runtime_error("boom"); });
    sdk::CallbackPump::Post([&] { order.push_back(4); });
    w.StepFrames(1);
    EXPECT_EQ(order.back(), 4) << "a failing answer does not stop the others";
    EXPECT_EQ(eng::test::TestWorld::ErrorsContaining("A service answer failed: boom"), 1u);
}

TEST_F(StandInTest, InitialisationAnswersOnce) {
    AdNetwork::Initialize("1", true, *listener);
    AdNetwork::Initialize("1", true, *listener);
    EXPECT_FALSE(AdNetwork::IsInitialized());
    // More frames than the one answer needs, so that a second answer to the repeated call would
    // show up in the list.
    w.StepFrames(3);
    EXPECT_EQ(listener->got, std::vector<std::string>{"1 init"});
    EXPECT_TRUE(AdNetwork::IsInitialized());
}

TEST_F(StandInTest, ScriptedOutcomesLateAndMissingAnswers) {
    // Scripts give the outcome, the error and the delay in frames. The initialisation therefore
    // fails on frame 4, and nothing before that depends on it: loads and shows are answered
    // although the network never becomes initialised.
    AdNetwork::Scripted().init = {false, AdNetwork::InitializationError::AdBlocker, 4};
    // Each load of "a" takes the next script in the list: the first times out on frame 2, the
    // second stays silent. "b" has no script and loads on frame 1.
    AdNetwork::Scripted().loads["a"] = {{false, AdNetwork::LoadError::Timeout, 2},
                                        {true, {}, AdNetwork::Never}};
    // The delay of a show counts from its start: the skipped one starts and is clicked on frame 1
    // and completes on frame 3. The failing one reports on frame 1 without ever starting.
    AdNetwork::Scripted().shows["a"] = {{End::Skipped, {}, true, 2},
                                        {End::Failed, AdNetwork::ShowError::NoConnection, false, 1},
                                        {End::Completed, {}, false, AdNetwork::Never}};
    AdNetwork::Initialize("1", false, *listener);
    AdNetwork::Load("a", *listener);
    AdNetwork::Load("a", *listener); // never answered
    AdNetwork::Load("b", *listener);
    AdNetwork::Show("a", *listener);
    AdNetwork::Show("a", *listener);
    AdNetwork::Show("a", *listener); // starts, never ends
    // Runs past frame 4, the last scripted answer, so the two unanswered requests are seen to stay
    // unanswered.
    w.StepFrames(6);
    EXPECT_EQ(listener->got, (std::vector<std::string>{
                                 "1 loaded b",
                                 "1 start a",
                                 "1 click a",
                                 "1 show failed a NO_CONNECTION",
                                 "1 start a",
                                 "2 load failed a TIMEOUT",
                                 "3 complete a SKIPPED",
                                 "4 init failed AD_BLOCKER_DETECTED",
                             }));
    EXPECT_FALSE(AdNetwork::IsInitialized());
}

TEST_F(StandInTest, AnswersToADestroyedListenerAreDropped) {
    AdNetwork::Load("a", *listener);
    // The load's answer is still pending here, so its target disappears between the request and
    // the delivery.
    w.world().DestroyImmediate(listener->GetGameObject());
    w.StepFrames(2); // under the sanitizers, a use of the gone listener would fail here
    EXPECT_EQ(eng::test::TestWorld::Errors().size(), 0u);
}

TEST_F(StandInTest, TheOnScreenAdCompletesWhenItRunsOutAndSkipsWhenClosed) {
    AdNetwork::ShowOnScreen(true);
    AdNetwork::Show("r", *listener);
    ASSERT_TRUE(AdNetwork::Showing().has_value());
    // Only one ad can be on screen. The second request is refused, but the refusal too arrives on
    // the next frame and not inside the call.
    AdNetwork::Show("r", *listener);
    w.StepFrames(1);
    // Half a second is left after this, so the ad is still up; the next half second ends it, and
    // its completion is delivered on frame 2.
    AdNetwork::AdvanceShowing(AdNetwork::AdSeconds - 0.5);
    EXPECT_TRUE(AdNetwork::Showing().has_value());
    AdNetwork::AdvanceShowing(0.5);
    EXPECT_FALSE(AdNetwork::Showing().has_value());
    w.StepFrames(1);
    AdNetwork::Show("i", *listener);
    AdNetwork::CloseShowing();
    // Closing again with no ad showing must add nothing: the list holds a single SKIPPED for "i".
    AdNetwork::CloseShowing();
    w.StepFrames(2);
    EXPECT_EQ(listener->got,
              (std::vector<std::string>{"1 start r", "1 show failed r ALREADY_SHOWING",
                                        "2 complete r COMPLETED", "3 start i", "3 complete i SKIPPED"}));
}

TEST(StandIns, TheLocalLeaderboardKeepsScoresInTheSaveStore) {
    eng::test::TempFolder folder;
    // Points the store at a temporary folder, which is declared first and therefore outlives both
    // worlds.
    eng::SaveStore::SetDirectory(folder.Path());
    {
        // This world ends with the block, so the second one can find the scores only through the
        // save store.
        eng::test::TestWorld w;
        sdk::GameServices::KeepScoresInSaveStore(true);
        sdk::GameServices::Authenticate({});
        w.StepFrames(1);
        for (int score : {10, 30, 20})
            sdk::GameServices::ReportScore(score, "best", {});
        sdk::GameServices::ReportScore(5, "other", {});
        w.StepFrames(1);
    }
    eng::test::TestWorld again; // a new start: nothing in memory
    sdk::GameServices::KeepScoresInSaveStore(true);
    EXPECT_EQ(sdk::GameServices::Boards(), (std::vector<std::string>{"best", "other"}));
    std::vector<std::int64_t> values;
    for (const auto& s : sdk::GameServices::Scores("best"))
        values.push_back(s.value);
    // Reported as 10, 30, 20 and read back highest first.
    EXPECT_EQ(values, (std::vector<std::int64_t>{30, 20, 10}));
    eng::ProcessStatics::ResetAll();
}

TEST(StandIns, TheServiceLogShowsWhatWouldHaveBeenSentAndNoKeys) {
    eng::test::TempFolder folder;
    eng::test::TestWorld w;
    sdk::ServiceLog::SetFile(folder / "services.log");
    sdk::LocalNotifications::Schedule({"cloudclimb", "Come back", std::chrono::hours(2), "", "", ""});
    sdk::GameMetrics::AddProgressionEvent(sdk::GameMetrics::ProgressionStatus::Start, "Level_001",
                                          "Level_Progress");
    // The key is passed in so that the search below has something to find. The call adds no line
    // to the expected list; the first attribution line comes from the start.
    sdk::Attribution::InitSDK("secret-dev-key", "app", nullptr);
    sdk::Attribution::StartSDK();
    sdk::Attribution::SendEvent("af_login", std::nullopt);
    sdk::PlatformBridge::ClassHandle player{std::string(sdk::PlatformBridge::PlayerClassName)};
    player.GetStatic("currentActivity")
        .CallObject("getSystemService", {std::string("vibrator")})
        .Call("vibrate", {std::int64_t{200}});

    std::ifstream in(folder / "services.log");
    std::vector<std::string> lines;
    // The first double space ends the time stamp, and adding 2 steps over it, which leaves
    // "attribution  start" for example. The search for the key runs on the whole line, before the
    // cut.
    for (std::string line; std::getline(in, line);) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        lines.push_back(line.substr(line.find("  ") + 2)); // without the time
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "notifications  schedule in 7200 s: cloudclimb / Come back",
                         "analytics  progression Start Level_001 Level_Progress",
                         "attribution  start",
                         "attribution  event af_login",
                         "vibrator  vibrate 200",
                     }));
}

} // namespace
