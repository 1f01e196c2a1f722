#pragma once
// The load state of one ad unit: whether an ad is loaded, when the last load result came, and how many
// failed loads the current burst has retried.
#include "services/eAdsTier.h"
#include "services/eAdsType.h"

#include <functional>
#include <string>

namespace OmbrixKit {

class AdsLoadData {
public:
    std::string AdUnitID;
    eAdsType AdType = eAdsType::None;
    eAdsTier AdTier = eAdsTier::Normal;
    bool IsLoaded = false;
    // Seconds of real time since the application started.
    double LastLoadTryingTime = -100.0;
    int LoadRetryCnt = 0;

    AdsLoadData(std::string adUnitID, eAdsType adType, eAdsTier adTier);

    // A failed load is retried at once, inside this call, up to MAX_ADS_LOAD_TRY_CNT times per burst.
    void OnLoadResult(bool isSuccess, const std::function<void()>& load);
    // An exhausted burst may start again once more than `retryTorelance` seconds passed.
    bool IsReloadCondition(float retryTorelance) const;

private:
    static constexpr int MAX_ADS_LOAD_TRY_CNT = 3;
};

} // namespace OmbrixKit
