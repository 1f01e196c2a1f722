/*
 * Tests when the controller calls an interstitial due and what it stores between two starts of the
 * game. StartAt plays one start at a chosen time. The preferences survive it, so a later start
 * finds the day count, last date, last view time and remaining free chances under the "cc_" keys.
 * IsInterstitialAds(true) uses up a chance, while false merely previews. Stage mode then counts
 * chances, and time mode compares the clock with the stored view time.
 */
#include "engine/storage/Preferences.h"
#include "engine/text/DateTimeText.h"
#include "engine/time/WallClock.h"
#include "services/OmbrixInterstitialAdsController.h"
#include "tests/services/ServicesWorld.h"

#include <gtest/gtest.h>

namespace {

using Controller = OmbrixInterstitialAdsController;
using services_test::ServicesWorld;
using namespace std::chrono_literals;

// A fixed start; the other times are offsets from it, so no test depends on the real date.
const eng::WallClock::TimePoint Day1 = std::chrono::system_clock::from_time_t(1798400405);

class InterstitialPacingTest : public ::testing::Test {
protected:
    // One start of the game at `now`, with the controller's fields as JSON members.
    Controller& StartAt(eng::WallClock::TimePoint now, const std::string& fields) {
        w.Restart();
        eng::WallClock::Set(now);
        // The clock is set before this load because the controller reads the date while the scene
        // loads. No frame is needed: the tests read the stored values straight afterwards.
        w.World().LoadScene(R"({"objects": [{"name": "Pacing", "components": [{"type":
            "OmbrixInterstitialAdsController", "ProjectKey": "cc", )" +
                            fields + "}]}]}");
        return *Controller::Instance();
    }
    static int Int(const char* key) { return eng::Preferences::Default().GetInt(key); }
    static std::string Text(const char* key) { return eng::Preferences::Default().GetString(key); }
    // These checks count, so calling this changes the stored chances; the result holds one entry
    // per check, in order.
    static std::vector<bool> Checks(Controller& c, int n) {
        std::vector<bool> out;
        for (int i = 0; i < n; ++i)
            out.push_back(c.IsInterstitialAds(true));
        return out;
    }

    ServicesWorld w;
};

// The row in force is the last one whose Day is not above the day count: the first row on day 1,
// the second on days 2 to 4, the third from day 5.
constexpr const char* Rows = R"("DataList": [{"Day": 0, "FreeCnt": 3, "IntervalStage": 2},
                                            {"Day": 2, "FreeCnt": 1, "IntervalStage": 3},
                                            {"Day": 5, "FreeCnt": 0, "IntervalStage": 1}])";

TEST_F(InterstitialPacingTest, CountsStartDaysAndRefillsTheFreeChancesOnANewDay) {
    Controller& first = StartAt(Day1, Rows);
    EXPECT_EQ(Int("cc_days"), 1);
    EXPECT_EQ(Text("cc_last"), eng::DateTimeText::FormatLocalDate(Day1));
    EXPECT_EQ(Text("cc_view"), eng::DateTimeText::FormatLocal(Day1));
    EXPECT_EQ(Int("cc_remain"), 3);
    EXPECT_EQ(first.CurrData.FreeCnt, 3);
    // Uses one of the three chances, so that the restart two hours later has a 2 to find instead
    // of a full 3.
    first.IsInterstitialAds(true);

    StartAt(Day1 + 2h, Rows);
    EXPECT_EQ(Int("cc_days"), 1) << "the same day";
    EXPECT_EQ(Int("cc_remain"), 2) << "kept on the same day";

    Controller& second = StartAt(Day1 + 24h, Rows);
    EXPECT_EQ(Int("cc_days"), 2);
    EXPECT_EQ(second.CurrData.FreeCnt, 1) << "the last row with Day <= 2";
    // The 2 left from the day before is replaced by the new row's FreeCnt, not added to it.
    EXPECT_EQ(Int("cc_remain"), 1) << "refilled";
    EXPECT_EQ(Text("cc_view"), eng::DateTimeText::FormatLocal(Day1)) << "only written when missing";
}

TEST_F(InterstitialPacingTest, StageModeMakesEveryNthChanceDueAfterTheFreeOnes) {
    struct Case {
        int freeCnt, intervalStage;
        std::vector<bool> due;
    };
    // With 3 free and a stage of 2, checks 1 to 3 are free, check 4 is due, and then 6 and 8. With
    // none free the first check is due at once. A stage of 0 behaves like 1.
    for (const Case& c : {
             Case{3, 2, {false, false, false, true, false, true, false, true}},
             Case{0, 2, {true, false, true, false}},
             Case{1, 1, {false, true, true, true}},
             Case{1, 0, {false, true, true, true}},
         }) {
        // Each case gets a date of its own (32, 2, 11 and 10 days after Day1), so its free chances
        // are filled anew and none are left over from the case before.
        Controller& pacing = StartAt(Day1 + std::chrono::hours(24 * (c.freeCnt * 10 + c.intervalStage)),
                                     R"("DataList": [{"Day": 0, "FreeCnt": )" + std::to_string(c.freeCnt) +
                                         R"(, "IntervalStage": )" + std::to_string(c.intervalStage) + "}]");
        // If the preview used up a chance, the whole list would shift by one, and the first case
        // would be due at check 3.
        const bool preview = pacing.IsInterstitialAds(false);
        EXPECT_EQ(preview, c.due[0]) << "a preview tells the next counting check";
        EXPECT_EQ(Checks(pacing, static_cast<int>(c.due.size())), c.due)
            << c.freeCnt << " free, every " << c.intervalStage;
    }
}

TEST_F(InterstitialPacingTest, TimeModeIsDueOnceTheIntervalPassedSinceTheLastRequest) {
    // AdsType 1 selects time mode. The interval runs from the view time that this first start
    // stored.
    Controller& pacing =
        StartAt(Day1, R"("AdsType": 1, "DataList": [{"Day": 0, "FreeCnt": 1, "IntervalTime": 60}])");
    EXPECT_FALSE(pacing.IsInterstitialAds(true)) << "the free chance";
    eng::WallClock::Advance(60s);
    EXPECT_FALSE(pacing.IsInterstitialAds(true)) << "60 s is not more than 60 s";
    eng::WallClock::Advance(1s);
    EXPECT_TRUE(pacing.IsInterstitialAds(false));
    EXPECT_TRUE(pacing.IsInterstitialAds(true));
    EXPECT_EQ(Int("cc_remain"), -1) << "time mode does not reset the count";
    // Moves the base of the interval to now, so the next check has 0 seconds behind it.
    pacing.SetLastAdsViewDateTimeToNow();
    EXPECT_FALSE(pacing.IsInterstitialAds(true));

    Controller& zero =
        StartAt(Day1 + 48h, R"("AdsType": 1, "DataList": [{"Day": 0, "FreeCnt": 0, "IntervalTime": 0}])");
    // The stamp is needed because a start writes the view time just when it is missing; the one
    // from the first half, two days old, would make the check due at once.
    zero.SetLastAdsViewDateTimeToNow();
    EXPECT_FALSE(zero.IsInterstitialAds(true)) << "the clock has not moved";
    eng::WallClock::Advance(1s);
    EXPECT_TRUE(zero.IsInterstitialAds(true));
}

TEST_F(InterstitialPacingTest, StoredTimesSurviveALocaleChangeAndOldTextCountsAsLongAgo) {
    StartAt(Day1, R"("AdsType": 1, "DataList": [{"Day": 0, "FreeCnt": 0, "IntervalTime": 600}])");
    ASSERT_TRUE(eng::DateTimeText::ParseLocal(Text("cc_view")).has_value()) << Text("cc_view");

    // A stamp in some region's own form, as an older build or another device wrote it.
    eng::Preferences::Default().SetString("cc_view", "27.12.2026 19:40:05");
    // The same controller is still running, so it has to read the stored text at the check. The
    // clock has not moved and the interval is 600 seconds: a readable stamp would give false, so
    // true shows that the bad text counts as long ago.
    Controller& pacing = *Controller::Instance();
    EXPECT_TRUE(pacing.IsInterstitialAds(true));
    EXPECT_TRUE(pacing.IsInterstitialAds(true));
    EXPECT_EQ(eng::test::TestWorld::ErrorsContaining("Unreadable last ad view time"), 1u) << "reported once";
    pacing.SetLastAdsViewDateTimeToNow();
    EXPECT_FALSE(pacing.IsInterstitialAds(true)) << "stamped anew in the invariant form";
}

TEST_F(InterstitialPacingTest, RowsBeyondTheDayCountKeepTheAuthoredRow) {
    // The day count is 1 and the sole row begins at day 3, so no row applies. The authored FreeCnt
    // of 7 stays and also fills the stored chances.
    Controller& pacing = StartAt(Day1, R"("CurrData": {"Day": 0, "FreeCnt": 7, "IntervalStage": 2},
                                          "DataList": [{"Day": 3, "FreeCnt": 1}])");
    EXPECT_EQ(pacing.CurrData.FreeCnt, 7);
    EXPECT_EQ(Int("cc_remain"), 7);
}

TEST_F(InterstitialPacingTest, AnEmptyTableKeepsNoState) {
    Controller& pacing = StartAt(Day1, R"("DataList": [])");
    EXPECT_EQ(eng::test::TestWorld::ErrorsContaining("Invalid Interstitial Ads Controller Data!!"), 1u);
    // With no rows both calls do nothing: no stamp is written and no ad is ever due.
    pacing.SetLastAdsViewDateTimeToNow();
    EXPECT_FALSE(pacing.IsInterstitialAds(true));
    EXPECT_FALSE(eng::Preferences::Default().HasKey("cc_view"));
    // The key without its project prefix must not turn up either.
    EXPECT_FALSE(eng::Preferences::Default().HasKey("_view"));
}

} // namespace
