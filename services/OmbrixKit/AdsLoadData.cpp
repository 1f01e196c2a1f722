/*
 * Tracks the load results of one ad unit and decides when to load again: at once after a failure
 * while retries remain, later through IsReloadCondition.
 */
#include "services/OmbrixKit/AdsLoadData.h"

#include "engine/scene/Time.h"

namespace OmbrixKit {

AdsLoadData::AdsLoadData(std::string adUnitID, eAdsType adType, eAdsTier adTier)
    : AdUnitID(std::move(adUnitID)), AdType(adType), AdTier(adTier) {}

void AdsLoadData::OnLoadResult(bool isSuccess, const std::function<void()>& load) {
    IsLoaded = isSuccess;
    LastLoadTryingTime = eng::Time::UnscaledTime();
    if (isSuccess) {
        LoadRetryCnt = 0;
        return;
    }
    // The first three failures in a row load again and the fourth does not. The count is raised
    // before load(), so a failure that arrives inside that call sees the new value.
    if (LoadRetryCnt <= MAX_ADS_LOAD_TRY_CNT - 1) {
        ++LoadRetryCnt;
        if (load)
            load();
    }
}

bool AdsLoadData::IsReloadCondition(float retryTorelance) const {
    return !IsLoaded && LoadRetryCnt >= MAX_ADS_LOAD_TRY_CNT &&
           eng::Time::UnscaledTime() - LastLoadTryingTime > static_cast<double>(retryTorelance);
}

} // namespace OmbrixKit
