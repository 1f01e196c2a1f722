/*
 * Decides when an interstitial is due, from a play counter and a last-request time kept in
 * preferences. OnAccessGame runs at creation: it builds the keys, counts a new day, picks the
 * pacing row and refills the free chances. IsInterstitialAds then works on that stored state,
 * while GameAdsHelper stamps the time of each ad request. With an empty DataList the keys stay
 * unbuilt, and the public methods do nothing or answer false.
 */
#include "services/OmbrixInterstitialAdsController.h"

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/text/DateTimeText.h"
#include "engine/time/WallClock.h"

#include <chrono>
#include <fmt/format.h>

namespace {

std::string NowText() {
    return eng::DateTimeText::FormatLocal(eng::WallClock::Now());
}

} // namespace

void OmbrixInterstitialAdsController::OnCreated() {
    SceneSingletonDontDestory::OnCreated();
    OnAccessGame();
}

void OmbrixInterstitialAdsController::OnAccessGame() {
    if (DataList.empty()) {
        eng::Log::Error("Invalid Interstitial Ads Controller Data!!");
        return;
    }
    // Keys are built only after the table check, because KeysBuilt takes a filled key as proof
    // that CurrData was chosen too.
    PfKeyLastAdsViewDateTime = fmt::format("{0}_view", ProjectKey);
    PfKeyLastAccessDate = fmt::format("{0}_last", ProjectKey);
    PfKeyAccessDayCount = fmt::format("{0}_days", ProjectKey);
    PfKeyRemainPlayCountForAds = fmt::format("{0}_remain", ProjectKey);

    eng::Preferences prefs = eng::Preferences::Default();
    LastAdsViewDateTimeStr(); // writes the current time when missing

    const std::string today = eng::DateTimeText::FormatLocalDate(eng::WallClock::Now());
    const std::string last = prefs.GetString(PfKeyLastAccessDate);
    // Tests for a different date, not a later one, so a device clock set back also counts as a new
    // day.
    const bool newDay = last.empty() || last != today;
    if (newDay) {
        AccessDayCount(AccessDayCount() + 1);
        LastAccessDate(today);
    }
    const int days = AccessDayCount();
    // The last row that fits wins, so rows must be in ascending Day order. With rows for days 1, 3
    // and 7 and a count of 4, the row for day 3 is taken. If no row fits, CurrData keeps its
    // configured value.
    for (const AdsData& row : DataList)
        if (row.Day <= days)
            CurrData = row;
    // A restart on the same day keeps the stored count, so free chances are not granted again.
    if (newDay || !prefs.HasKey(PfKeyRemainPlayCountForAds))
        RemainPlayCountForAds(CurrData.FreeCnt);
}

std::string OmbrixInterstitialAdsController::LastAdsViewDateTimeStr() {
    eng::Preferences prefs = eng::Preferences::Default();
    if (!prefs.HasKey(PfKeyLastAdsViewDateTime))
        prefs.SetString(PfKeyLastAdsViewDateTime, NowText());
    return prefs.GetString(PfKeyLastAdsViewDateTime);
}

int OmbrixInterstitialAdsController::AccessDayCount() const {
    return eng::Preferences::Default().GetInt(PfKeyAccessDayCount);
}
void OmbrixInterstitialAdsController::AccessDayCount(int value) {
    eng::Preferences::Default().SetInt(PfKeyAccessDayCount, value);
}
int OmbrixInterstitialAdsController::RemainPlayCountForAds() const {
    return eng::Preferences::Default().GetInt(PfKeyRemainPlayCountForAds);
}
void OmbrixInterstitialAdsController::RemainPlayCountForAds(int value) {
    eng::Preferences::Default().SetInt(PfKeyRemainPlayCountForAds, value);
}
void OmbrixInterstitialAdsController::LastAccessDate(const std::string& value) {
    eng::Preferences prefs = eng::Preferences::Default();
    if (!prefs.HasKey(PfKeyLastAccessDate) || prefs.GetString(PfKeyLastAccessDate) != value)
        prefs.SetString(PfKeyLastAccessDate, value);
}

void OmbrixInterstitialAdsController::SetLastAdsViewDateTimeToNow() {
    if (!KeysBuilt())
        return; // the table was invalid at creation: no pacing state to keep
    eng::Preferences::Default().SetString(PfKeyLastAdsViewDateTime, NowText());
}

void OmbrixInterstitialAdsController::SubtractRemainPlayCountForAds() {
    if (!KeysBuilt())
        return;
    const int remain = RemainPlayCountForAds();
    // The count stops at -1, which means that the free chances are used up.
    if (remain >= 0)
        RemainPlayCountForAds(remain - 1);
}

bool OmbrixInterstitialAdsController::IntervalTimePassed() {
    const std::string text = LastAdsViewDateTimeStr();
    const auto last = eng::DateTimeText::ParseLocal(text);
    if (!last) {
        // Written by an older form or damaged: counts as no ad seen; the next request stamps it anew.
        if (!reportedUnreadableView_) {
            reportedUnreadableView_ = true;
            eng::Log::Error("Unreadable last ad view time '{}' under {}; taken as long ago", text,
                            PfKeyLastAdsViewDateTime);
        }
        return true;
    }
    // A strict comparison: with an IntervalTime of 60, exactly 60 seconds is still too early.
    const double seconds = std::chrono::duration<double>(eng::WallClock::Now() - *last).count();
    return seconds > static_cast<double>(CurrData.IntervalTime);
}

// With beCounting the call uses up one chance; without it, it tells what a counting call would
// answer and leaves the counter alone.
bool OmbrixInterstitialAdsController::IsInterstitialAds(bool beCounting) {
    if (!KeysBuilt())
        return false;
    if (beCounting) {
        SubtractRemainPlayCountForAds();
        const int remain = RemainPlayCountForAds();
        switch (AdsType) {
        case eAdsType::Stage:
            if (remain < 0) {
                // Refills so that every IntervalStage-th chance is due. With FreeCnt 2 and
                // IntervalStage 3, the first two calls answer false and the third true; the count
                // is then set to 2, and the sixth call is the next true one.
                RemainPlayCountForAds(CurrData.IntervalStage - 1);
                return true;
            }
            return false;
        case eAdsType::Time:
            // The counter stays at -1 here, so from then on the interval alone decides. It
            // restarts when the next ad request is stamped, not by this answer.
            return remain < 0 && IntervalTimePassed();
        }
        return false;
    }
    const int remain = RemainPlayCountForAds();
    switch (AdsType) {
    case eAdsType::Stage:
        // Mirrors the subtraction above: a count of 0 would drop to -1, so the chance is already
        // due.
        return remain - 1 < 0;
    case eAdsType::Time:
        return remain - 1 < 0 && IntervalTimePassed();
    }
    return false;
}
