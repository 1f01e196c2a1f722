/*
 * Declares one scene singleton that is also the ad network's listener for start, load and show, so
 * the network's answers come back to the object that made the requests. Game-side calls name an
 * eAdsType and an eAdsTier, while the network callbacks carry only a placement id. The tier maps
 * and the banner id hold the configured ids, and the load states are keyed by id, so the id is
 * what joins the two sides. Outcomes leave through one stored callback that carries neither type
 * nor tier.
 */
#pragma once
// The kit's advertisement service: starts the ad network, keeps one load state per configured unit,
// loads every unit at start with a short burst of retries, shows ads and reports each show request's
// outcome through the one result delegate. The game reaches it through GameAdsHelper only.
#include "foundations/OmbrixKit/SceneSingleton.h"
#include "sdk/AdMediation.h"
#include "sdk/AdNetwork.h"
#include "services/OmbrixKit/AdsLoadData.h"
#include "services/OmbrixKit/GameSetting.h"
#include "services/eAdsResult.h"
#include "services/eAdsTier.h"
#include "services/eAdsType.h"

#include <functional>
#include <map>
#include <string>

namespace OmbrixKit {

class AdsManager final : public SceneSingleton<AdsManager>,
                         public sdk::AdNetwork::InitializationListener,
                         public sdk::AdNetwork::LoadListener,
                         public sdk::AdNetwork::ShowListener {
public:
    using onCallbackShowAdsResult = std::function<void(eAdsResult res)>;

    // An eng::Ref can be empty, so test Get() before reading the settings, as AnalyticsManager
    // does with its own reference.
    eng::Ref<GameSetting> ScObjGameSetting;
    // All six switches start false: a kind of ad is off until its switch is set through the field
    // list or by code.
    bool IsActiveInterstitialAds = false;
    bool IsActiveRewardedAds = false;
    bool IsActiveBannerAds = false;
    bool IsActiveInterstitialVideoAds = false;
    bool IsActiveMRecAds = false;
    bool IsActiveCrossPromoAds = false;

    // This static Fields hides the one in the base class, so the base list has to be joined in by
    // hand. A new switch needs its own entry here to be listed.
    static constexpr auto Fields() {
        return eng::Concat(
            SceneSingleton<AdsManager>::Fields(),
            eng::FieldList{
                eng::Tunable("ScObjGameSetting", &AdsManager::ScObjGameSetting),
                eng::Tunable("IsActiveInterstitialAds", &AdsManager::IsActiveInterstitialAds),
                eng::Tunable("IsActiveRewardedAds", &AdsManager::IsActiveRewardedAds),
                eng::Tunable("IsActiveBannerAds", &AdsManager::IsActiveBannerAds),
                eng::Tunable("IsActiveInterstitialVideoAds", &AdsManager::IsActiveInterstitialVideoAds),
                eng::Tunable("IsActiveMRecAds", &AdsManager::IsActiveMRecAds),
                eng::Tunable("IsActiveCrossPromoAds", &AdsManager::IsActiveCrossPromoAds),
            });
    }

    // There is one slot for the callback, not one per request. Because ShowAds can report Failed
    // before it returns, the callback may run inside the caller's own ShowAds call, so any state
    // it reads must be set before that call.
    void Initialize(onCallbackShowAdsResult onAdsResult);
    bool IsInitialized() const;
    bool IsReadyAds(eAdsType type, eAdsTier tier);
    void LoadAds(eAdsType type, eAdsTier tier);
    // Takes the unit id instead of type and tier, which suits a network callback, where the id is
    // all that is known.
    void LoadNextAds(const std::string& adUnitId);
    // A unit that is not ready reports Failed before this returns; other results come later.
    void ShowAds(eAdsType type, eAdsTier tier);
    void HideBanner();

    // The load state of a configured unit, or null.
    const AdsLoadData* FindLoadData(const std::string& adUnitId) const;

    void OnInitializationComplete() override;
    void OnInitializationFailed(sdk::AdNetwork::InitializationError error,
                                const std::string& message) override;
    // From here on the callbacks identify the ad by placement id alone; type and tier have to be
    // found from the stored state.
    void OnAdNetworkAdLoaded(const std::string& placementId) override;
    void OnAdNetworkFailedToLoad(const std::string& placementId, sdk::AdNetwork::LoadError error,
                                 const std::string& message) override;
    void OnAdNetworkShowFailure(const std::string& placementId, sdk::AdNetwork::ShowError error,
                                const std::string& message) override;
    void OnAdNetworkShowStart(const std::string& placementId) override;
    void OnAdNetworkShowClick(const std::string& placementId) override;
    void OnAdNetworkShowComplete(const std::string& placementId,
                                 sdk::AdNetwork::CompletionState state) override;

private:
    // A constant, not a question to the platform: a branch on it takes its Android side on
    // whatever device the code runs.
    bool IsAndroid() const { return true; }
    // Every path uses the ad network; the mediation handlers below are never subscribed.
    bool UseMediation() const { return false; }

    void InitAdsUnit();
    // The ids go into the map passed as dict, so one routine can serve both the interstitial and
    // the rewarded map. The three ids are all plain strings, so a swapped order still compiles and
    // puts ids under the wrong tiers.
    void AddUnits(eAdsType type, std::map<eAdsTier, std::string>& dict, const std::string& normal,
                  const std::string& shortId, const std::string& longId);
    // States are keyed by id, so two tiers configured with the same id share one entry instead of
    // getting one each.
    void AddLoadData(const std::string& id, eAdsType type, eAdsTier tier);
    void LoadAll_Interstitial();
    void LoadAll_Rewarded();
    // Being const, it cannot use operator[] on the tier maps, so looking up a tier that was not
    // configured cannot insert an empty id.
    std::string GetAdsUnitIDFromDict(eAdsType type, eAdsTier tier) const;
    void CreateBanner();
    void Report(eAdsResult result);
    void MarkLoaded(const std::string& placementId);
    void LoadFailed(const std::string& placementId);

    void SubscribeMediationEvents();
    using MediationInfo = sdk::AdMediation::Info;
    // The mediation handlers share one signature, so those for failures receive the same Info type
    // as those for successes, with no separate error argument.
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const MediationInfo& info);
    void OnInterstitialFailedEvent(const std::string& adUnitId, const MediationInfo& info);
    void OnInterstitialDisplayEvent(const std::string& adUnitId, const MediationInfo& info);
    void OnInterstitialFailedToDisplayEvent(const std::string& adUnitId, const MediationInfo& info);
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const MediationInfo& info);
    void OnInterstitialClickEvent(const std::string& adUnitId, const MediationInfo& info);
    void OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const MediationInfo& info);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const MediationInfo& info);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const MediationInfo& info);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const MediationInfo& info);
    void OnRewardAdDisplayFailedEvent(const std::string& adUnitId, const MediationInfo& info);
    // Closing the ad and earning the reward are separate events; hidden alone does not prove that
    // a reward is due.
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const MediationInfo& info);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const MediationInfo& info);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const MediationInfo& info);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const MediationInfo& info);
    void OnBannerAdLoadedEvent(const std::string& adUnitId, const MediationInfo& info);
    void OnBannerAdFailedEvent(const std::string& adUnitId, const MediationInfo& info);
    void OnBannerAdClickedEvent(const std::string& adUnitId, const MediationInfo& info);
    void OnBannerAdExpandedEvent(const std::string& adUnitId, const MediationInfo& info);
    void OnBannerAdCollapsedEvent(const std::string& adUnitId, const MediationInfo& info);
    void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const MediationInfo& info);

    // Empty until a callback is assigned. Calling an empty std::function throws
    // std::bad_function_call.
    onCallbackShowAdsResult OnAdsResult;
    // A std::map leaves its elements in place when others are added, so a pointer to an entry
    // stays valid until that entry is erased.
    std::map<std::string, AdsLoadData> AdsLoadDataDict;
    // One map per type, because the same tier has a different unit id for interstitial and
    // rewarded ads.
    std::map<eAdsTier, std::string> InterstitialAdUnitIdDict;
    std::map<eAdsTier, std::string> RewardedAdUnitIdDict;
    std::string BannerAdUnitId;
};

} // namespace OmbrixKit
