/*
 * Turns ad requests into ShowAds calls and routes the result to the actions stored with the
 * request. Init has to run first, since it hands OnAdsResult to AdsManager. The public request
 * methods store both actions and the skip rule before calling Request, and OnAdsResult takes the
 * actions out and picks the one to run.
 */
#include "services/GameAdsHelper.h"

#include "services/OmbrixInterstitialAdsController.h"
#include "services/OmbrixKit/AdsManager.h"

void GameAdsHelper::Init() {
    OmbrixKit::AdsManager* ads = OmbrixKit::AdsManager::Instance();
    if (!ads)
        return; // the application is closing
    // AdsManager keeps the callback, so it holds a reference that turns null with this helper
    // instead of a bare this.
    const eng::Ref<GameAdsHelper> self(this);
    ads->Initialize([self](eAdsResult res) {
        if (GameAdsHelper* helper = self.Get())
            helper->OnAdsResult(res);
    });
}

void GameAdsHelper::OnRewardedAd(bool isRewardOnSkipped, std::function<void()> onSuccess,
                                 std::function<void()> onFail) {
    OnRewardedAd(eAdsTier::Normal, isRewardOnSkipped, std::move(onSuccess), std::move(onFail));
}

void GameAdsHelper::OnRewardedAd(eAdsTier tier, bool isRewardOnSkipped, std::function<void()> onSuccess,
                                 std::function<void()> onFail) {
    // These fields are set before Request, because ShowAds can report Failed before it returns and
    // OnAdsResult then reads them.
    IsRewardOnSkipped = isRewardOnSkipped;
    OnSuccessAdsView = std::move(onSuccess);
    OnFailAdsView = std::move(onFail);
    Request(eAdsType::Rewarded, tier);
}

void GameAdsHelper::OnInterstitialAd(std::function<void()> onSuccess, std::function<void()> onFail) {
    OnInterstitialAd(eAdsTier::Normal, std::move(onSuccess), std::move(onFail));
}

void GameAdsHelper::OnInterstitialAd(eAdsTier tier, std::function<void()> onSuccess,
                                     std::function<void()> onFail) {
    // A skipped interstitial therefore runs onSuccess.
    IsRewardOnSkipped = true;
    OnSuccessAdsView = std::move(onSuccess);
    OnFailAdsView = std::move(onFail);
    Request(eAdsType::Interstitial, tier);
}

void GameAdsHelper::Request(eAdsType type, eAdsTier tier) {
    // Stamped at the request for both ad types, so a rewarded request also restarts the time-mode
    // interval, even if no ad is then shown.
    if (OmbrixInterstitialAdsController::IsValid())
        OmbrixInterstitialAdsController::Instance()->SetLastAdsViewDateTimeToNow();
    if (OmbrixKit::AdsManager* ads = OmbrixKit::AdsManager::Instance())
        ads->ShowAds(type, tier);
}

void GameAdsHelper::OnAdsResult(eAdsResult res) {
    // Taken out first: an action may start the next request, which must not be cleared afterwards.
    std::function<void()> success = std::move(OnSuccessAdsView);
    std::function<void()> fail = std::move(OnFailAdsView);
    // A moved-from std::function has no guaranteed content, so both members are emptied
    // explicitly.
    ClearAdsResultCallback();
    std::function<void()>* action = nullptr;
    switch (res) {
    case eAdsResult::Complete:
        action = &success;
        break;
    case eAdsResult::Skipped:
        action = IsRewardOnSkipped ? &success : &fail;
        break;
    case eAdsResult::None:
    case eAdsResult::Failed:
        action = &fail;
        break;
    }
    // A requester may pass an empty action; calling an empty std::function would throw.
    if (action && *action)
        (*action)();
}

void GameAdsHelper::ClearAdsResultCallback() {
    OnSuccessAdsView = nullptr;
    OnFailAdsView = nullptr;
}
