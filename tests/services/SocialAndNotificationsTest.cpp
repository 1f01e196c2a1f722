/*
 * Tests sign-in, scores, achievements and statistics through SocialManager, and the queue of local
 * notifications kept by NotificationManager. GameServices answers according to its script, mostly
 * some frames after the call, so the tests step the world before they read the log. Notifications
 * follow the app's focus instead: losing it schedules the queue, and gaining it cancels what is
 * pending.
 */
#include "sdk/Application.h"
#include "sdk/GameServices.h"
#include "sdk/LocalNotifications.h"
#include "services/OmbrixKit/NotificationManager.h"
#include "services/OmbrixKit/SocialManager.h"
#include "tests/services/ServicesWorld.h"

#include <gtest/gtest.h>

namespace {

using OmbrixKit::NotificationManager;
using OmbrixKit::SocialManager;
using sdk::GameServices;
using services_test::ServicesWorld;
using namespace std::chrono_literals;

class SocialTest : public ::testing::Test {
protected:
    // The scene has no objects, so the manager is available without being authored in a scene.
    SocialManager& Manager() {
        w.World().LoadScene(R"({"objects": []})");
        return *SocialManager::Instance();
    }
    static std::vector<std::string> Infos() { return eng::test::TestWorld::Infos(); }
    // Matches part of an entry and looks at the Info level alone; a warning or error with the same
    // text does not count.
    static bool Logged(std::string_view text) {
        return eng::Log::CountContaining(text, eng::LogLevel::Info) > 0;
    }

    ServicesWorld w;
};

TEST_F(SocialTest, SignInChecksTheAchievements) {
    struct Case {
        bool signIn;
        std::vector<GameServices::Achievement> achievements;
        std::vector<std::string> lines;
    };
    for (const Case& c : {
             Case{false, {}, {"Failed to authenticate"}},
             Case{true, {}, {"Authenticated, checking achievements", "Error: no achievements found"}},
             Case{
                 true, {{"a", 0}, {"b", 50}}, {"Authenticated, checking achievements", "Got 2 achievements"}},
         }) {
        // The script is set after the restart, which brings a fresh process state, and before the
        // manager signs in.
        w.Restart();
        GameServices::Scripted().signInSucceeds = c.signIn;
        GameServices::Scripted().achievements = c.achievements;
        SocialManager& social = Manager();
        EXPECT_TRUE(GameServices::IsActivated());
        // Infos is compared as a whole list below, so the lines logged during start-up have to go
        // first.
        eng::Log::ClearEntries();
        social.Initialize();
        // Leaves frames for the sign-in and for the achievement check that follows it.
        w.Step(3);
        EXPECT_EQ(Infos(), c.lines);
        EXPECT_EQ(GameServices::IsAuthenticated(), c.signIn);
    }
}

TEST_F(SocialTest, ScoreReportsLogTheirOutcomeAndReachTheBoard) {
    SocialManager& social = Manager();
    // No sign-in has happened yet; the report is still made and its refusal is logged as False.
    social.LeaderboardReportScore(12, "best");
    w.Step();
    EXPECT_TRUE(Logged("LeaderboardReportScore / False")) << "signed out: handed over, and refused";
    social.Initialize();
    w.Step(2);
    social.LeaderboardReportScore(40, "best");
    social.LeaderboardReportScore(25, "best");
    w.Step();
    EXPECT_EQ(eng::Log::CountContaining("LeaderboardReportScore / True", eng::LogLevel::Info), 2u);
    // The board keeps both reports of the one player, so 25 does not vanish behind 40.
    const auto scores = GameServices::Scores("best");
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].value, 40) << "best first";
    EXPECT_EQ(scores[1].value, 25);
    EXPECT_EQ(scores[0].playerId, GameServices::LocalPlayerId);
}

TEST_F(SocialTest, TheLeaderboardButtonSignsInFirst) {
    GameServices::Scripted().signInSucceeds = false;
    SocialManager& social = Manager();
    eng::Log::ClearEntries();
    social.ShowLeaderboardUI();
    w.Step(3);
    EXPECT_EQ(GameServices::OpenScreen(), GameServices::Screen::None);
    EXPECT_TRUE(Infos().empty()) << "a refused sign-in for a screen logs nothing";

    // The refused attempt must not block a second one: the same button tries to sign in again.
    GameServices::Scripted().signInSucceeds = true;
    social.ShowLeaderboardUI();
    EXPECT_EQ(GameServices::OpenScreen(), GameServices::Screen::None) << "waits for the sign-in";
    w.Step();
    EXPECT_EQ(GameServices::OpenScreen(), GameServices::Screen::Leaderboard);
    GameServices::CloseScreen();
    // The sign-in from the leaderboard request still holds, so no step is needed before the screen
    // opens.
    social.ShowAchievementsUI();
    EXPECT_EQ(GameServices::OpenScreen(), GameServices::Screen::Achievements) << "signed in: at once";
}

TEST_F(SocialTest, AchievementReportsAndStatistics) {
    SocialManager& social = Manager();
    int called = 0;
    // CallBack runs for a successful report only. The first report fails while signed out, so two
    // reports leave the counter at 1.
    social.CallBack = [&called] { ++called; };
    social.AchievementReportProgress("first", 100.0);
    w.Step();
    EXPECT_TRUE(Logged("Failed to report achievement"));
    social.Initialize();
    w.Step(2);
    social.AchievementReportProgress("first", 100.0);
    w.Step();
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(Logged("Successfully reported achievement progress"));

    // The days are logged with this status too, and the 4 in the line is the scripted value.
    GameServices::Scripted().statsStatus = -1;
    GameServices::Scripted().stats.daysSinceLastPlayed = 4;
    social.HasDaysSinceLastPlayed();
    w.Step();
    EXPECT_TRUE(Logged("It has been 4 days"));
}

TEST_F(SocialTest, TheManagerIsGoneOnceTheAppQuits) {
    Manager();
    w.World().world().Quit();
    // Code that runs during shutdown has to expect null from Instance.
    EXPECT_EQ(SocialManager::Instance(), nullptr);
}

class NotificationTest : public ::testing::Test {
protected:
    NotificationManager& Manager() {
        w.World().LoadScene(R"({"objects": []})");
        return *NotificationManager::Instance();
    }
    ServicesWorld w;
};

TEST_F(NotificationTest, QueuedNotificationsAreScheduledWhenFocusIsLostAndCancelledWhenItReturns) {
    // Scheduled before the manager exists, as a leftover of an earlier run; the manager clears
    // such entries when it comes up.
    sdk::LocalNotifications::Schedule({"old", "left from the last run", 1h, "", "", ""});
    NotificationManager& m = Manager();
    EXPECT_TRUE(sdk::LocalNotifications::Pending().empty()) << "cancelled at start";
    EXPECT_EQ(m.Status(), "Opened without a notification");

    eng::World& world = w.World().world();
    world.SendAppFocus(false);
    EXPECT_TRUE(sdk::LocalNotifications::Pending().empty()) << "an empty queue schedules nothing";

    m.AddNotification("Come back!", 2h, "small", "large", "eggs");
    m.AddNotification("The cloud is waiting", 24h, "", "", "");
    // Moves the queue, in the order of the calls, into the pending list. The queue is empty
    // afterwards, so losing focus again would not schedule the same entries twice.
    world.SendAppFocus(false);
    const auto& pending = sdk::LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].text, "Come back!");
    // AddNotification takes no title, so the product name is used.
    EXPECT_EQ(pending[0].title, sdk::Application::ProductName());
    EXPECT_EQ(pending[0].delayFromNow, std::chrono::milliseconds(2h));
    EXPECT_EQ(pending[0].customData, "eggs");
    EXPECT_EQ(pending[1].text, "The cloud is waiting");
    EXPECT_TRUE(m.NotificatinoInforList.empty());

    world.SendAppFocus(true);
    EXPECT_TRUE(sdk::LocalNotifications::Pending().empty());
}

TEST_F(NotificationTest, TheStatusTellsWhichNotificationOpenedTheApp) {
    // Set before the manager comes up, so that it finds the data at its start. The same text is
    // returned by Status and logged exactly once.
    sdk::LocalNotifications::OpenedFrom("eggs");
    EXPECT_EQ(Manager().Status(), "Opened from a notification, data : eggs");
    EXPECT_EQ(eng::Log::CountContaining("Opened from a notification, data : eggs", eng::LogLevel::Info), 1u);
}

} // namespace
