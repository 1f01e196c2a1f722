#pragma once
// The game's single entry to advertisements: a request for a rewarded or an interstitial ad becomes
// one ShowAds call, and the result that comes back runs exactly one of the requester's two actions.
// Only one request is pending at a time; a new one replaces it.
#include "foundations/SceneSingletonDontDestory.h"
#include "services/eAdsResult.h"
#include "services/eAdsTier.h"
#include "services/eAdsType.h"

#include <functional>

class GameAdsHelper final : public SceneSingletonDontDestory<GameAdsHelper> {
public:
    std::function<void()> OnSuccessAdsView;
    std::function<void()> OnFailAdsView;
    bool IsRewardOnSkipped = false;

    static constexpr auto Fields() {
        return eng::FieldList{eng::State("IsRewardOnSkipped", &GameAdsHelper::IsRewardOnSkipped)};
    }

    void Init();
    void OnRewardedAd(bool isRewardOnSkipped, std::function<void()> onSuccess, std::function<void()> onFail);
    void OnRewardedAd(eAdsTier tier, bool isRewardOnSkipped, std::function<void()> onSuccess,
                      std::function<void()> onFail);
    void OnInterstitialAd(std::function<void()> onSuccess, std::function<void()> onFail);
    void OnInterstitialAd(eAdsTier tier, std::function<void()> onSuccess, std::function<void()> onFail);

private:
    void Request(eAdsType type, eAdsTier tier);
    void OnAdsResult(eAdsResult res);
    void ClearAdsResultCallback();
};
