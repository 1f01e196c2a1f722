/*
 * Starts the ad network, registers the configured ad units, and keeps them loaded and shown on
 * request. Initialize leads to OnInitializationComplete, which fills the id dictionaries, starts
 * the first loads and, with mediation, subscribes to its events. Requests go from type and tier to
 * a unit id, while callbacks bring an id that AdsLoadDataDict maps back to type and tier. Network
 * and mediation callbacks both end in the same few helpers: MarkLoaded, LoadFailed, LoadNextAds
 * and Report.
 */
#include "services/OmbrixKit/AdsManager.h"

#include "engine/core/Log.h"

namespace OmbrixKit {
namespace {

constexpr std::string_view AdNetworkName = sdk::AdNetwork::DisplayName;
constexpr std::string_view MediationName = sdk::AdMediation::DisplayName;

} // namespace

void AdsManager::Initialize(onCallbackShowAdsResult onAdsResult) {
    // Stored before the check below, so a repeated call still replaces the result callback
    // although the network is not started again.
    OnAdsResult = std::move(onAdsResult);
    if (sdk::AdNetwork::IsInitialized()) {
        eng::Log::Error("Already {0} was Initialized!!, Please Try Once!", AdNetworkName);
        return;
    }
    // Both links can be null, the setting itself and its SharedInfo, and either one stops the
    // start.
    const GameSetting* setting = ScObjGameSetting.Get();
    const GameSettingSharedInfo* shared = setting ? setting->SharedInfo.Get() : nullptr;
    if (!shared) {
        eng::Log::Error("AdsManager has no GameSetting with its SharedInfo; the ad network is not started");
        return;
    }
    // The flag is true for every build target except PRODUCTION. Units are not registered here but
    // in OnInitializationComplete, once the network has answered.
    sdk::AdNetwork::Initialize(shared->adNetwork_GameID_AOS,
                               setting->BuildTarget != GameSetting::Target::PRODUCTION, *this);
}

bool AdsManager::IsInitialized() const {
    return sdk::AdNetwork::IsInitialized();
}

void AdsManager::AddLoadData(const std::string& id, eAdsType type, eAdsTier tier) {
    // An empty id stands for a tier without a unit. It gets no load record, and LoadAds logs the
    // gap if that tier is asked for.
    if (id.empty())
        return;
    // try_emplace leaves an existing record untouched. If Normal and Short share one id, the
    // record stays Normal, while both tiers still lead to that id in the tier dictionary.
    if (!AdsLoadDataDict.try_emplace(id, id, type, tier).second)
        eng::Log::Error("The AdUnitID {0} is configured twice; its first kind and tier are kept", id);
}

// Registers the three tiers of one ad type in both directions: tier to id in dict, and id to type
// and tier in AdsLoadDataDict.
void AdsManager::AddUnits(eAdsType type, std::map<eAdsTier, std::string>& dict, const std::string& normal,
                          const std::string& shortId, const std::string& longId) {
    const std::pair<eAdsTier, const std::string*> tiers[] = {
        {eAdsTier::Normal, &normal}, {eAdsTier::Short, &shortId}, {eAdsTier::Long, &longId}};
    for (const auto& [tier, id] : tiers) {
        // Stored even when empty; GetAdsUnitIDFromDict then gives the same empty string as for a
        // tier that has no entry.
        dict[tier] = *id;
        AddLoadData(*id, type, tier);
    }
}

// For each active ad type the ids are registered before its loads start, because LoadAds looks the
// id up by type and tier. The settings with the suffixes _M, _S and _L fill the Normal, Short and
// Long tiers in that order.
void AdsManager::InitAdsUnit() {
    const GameSetting* setting = ScObjGameSetting.Get();
    const GameSettingSharedInfo* info = setting ? setting->SharedInfo.Get() : nullptr;
    if (!info)
        return;
    if (IsActiveInterstitialAds) {
        AddUnits(
            eAdsType::Interstitial, InterstitialAdUnitIdDict, info->adNetwork_PlacementID_AOS_Interstitial_M,
            info->adNetwork_PlacementID_AOS_Interstitial_S, info->adNetwork_PlacementID_AOS_Interstitial_L);
        LoadAll_Interstitial();
    }
    if (IsActiveRewardedAds) {
        AddUnits(eAdsType::Rewarded, RewardedAdUnitIdDict, info->adNetwork_PlacementID_AOS_Reward_M,
                 info->adNetwork_PlacementID_AOS_Reward_S, info->adNetwork_PlacementID_AOS_Reward_L);
        LoadAll_Rewarded();
    }
    if (IsActiveBannerAds) {
        BannerAdUnitId = info->adNetwork_PlacementID_AOS_Banner;
        // There is one banner unit with no tiers of its own, so it is recorded as Normal.
        AddLoadData(BannerAdUnitId, eAdsType::Banner, eAdsTier::Normal);
    }
}

void AdsManager::LoadAll_Interstitial() {
    LoadAds(eAdsType::Interstitial, eAdsTier::Normal);
    // With mediation just the Normal unit is loaded; without it each tier has its own unit to
    // load.
    if (!UseMediation()) {
        LoadAds(eAdsType::Interstitial, eAdsTier::Short);
        LoadAds(eAdsType::Interstitial, eAdsTier::Long);
    }
}

void AdsManager::LoadAll_Rewarded() {
    LoadAds(eAdsType::Rewarded, eAdsTier::Normal);
    if (!UseMediation()) {
        LoadAds(eAdsType::Rewarded, eAdsTier::Short);
        LoadAds(eAdsType::Rewarded, eAdsTier::Long);
    }
}

// An empty string is the common answer for "no such unit", and callers test for it. The tier is
// ignored for banners.
std::string AdsManager::GetAdsUnitIDFromDict(eAdsType type, eAdsTier tier) const {
    const std::map<eAdsTier, std::string>* dict = nullptr;
    switch (type) {
    case eAdsType::Banner:
        return BannerAdUnitId;
    case eAdsType::Interstitial:
        dict = &InterstitialAdUnitIdDict;
        break;
    case eAdsType::Rewarded:
        dict = &RewardedAdUnitIdDict;
        break;
    case eAdsType::None:
        return {};
    }
    if (!dict)
        return {};
    // Uses find because operator[] would add an entry, which a const method cannot do.
    const auto it = dict->find(tier);
    return it == dict->end() ? std::string() : it->second;
}

// Starts a load and returns. The outcome arrives through a callback, and the unit's record changes
// there, not here.
void AdsManager::LoadAds(eAdsType type, eAdsTier tier) {
    const std::string id = GetAdsUnitIDFromDict(type, tier);
    if (id.empty()) {
        eng::Log::Error("Can't Found AdUnitID when LoadAds!!,  type : {0},  tier : {1}", NameOf(type),
                        NameOf(tier));
        return;
    }
    eng::Log::Info("Load Ads, id : {0},  type : {1},  tier : {2}", id, NameOf(type), NameOf(tier));
    sdk::AdNetwork::Load(id, *this);
}

// Loads the unit a callback named. The id is turned into type and tier and back again by LoadAds,
// so an id without a record is refused here.
void AdsManager::LoadNextAds(const std::string& adUnitId) {
    if (adUnitId.empty()) {
        eng::Log::Error("Invalid adUnitId when LoadNextAds!!,  id : {0}", adUnitId);
        return;
    }
    const auto it = AdsLoadDataDict.find(adUnitId);
    if (it == AdsLoadDataDict.end()) {
        eng::Log::Error("Can't Found adUnitId when LoadNextAds!!,  id : {0}", adUnitId);
        return;
    }
    LoadAds(it->second.AdType, it->second.AdTier);
}

// Ready means that the network is initialized, the unit is configured and its last load result was
// a success. The Korean messages say, in this order, that the network is not initialized, that no
// unit id was found and that the ad is not ready yet.
bool AdsManager::IsReadyAds(eAdsType type, eAdsTier tier) {
    if (!sdk::AdNetwork::IsInitialized()) {
        eng::Log::Error("{0}가 초기화되지 않았습니다.", AdNetworkName);
        return false;
    }
    const std::string id = GetAdsUnitIDFromDict(type, tier);
    if (id.empty()) {
        eng::Log::Error("광고 유닛 ID를 찾을 수 없습니다. type : " + NameOf(type) +
                        ",  tier : " + NameOf(tier));
        return false;
    }
    const auto it = AdsLoadDataDict.find(id);
    // The find result is tested first, because an id without a record must not be dereferenced.
    const bool ready = it != AdsLoadDataDict.end() && it->second.IsLoaded;
    if (!ready)
        eng::Log::Info("아직 광고가 준비되지 않았습니다. type : " + NameOf(type) +
                       ",  tier : " + NameOf(tier));
    return ready;
}

void AdsManager::ShowAds(eAdsType type, eAdsTier tier) {
    const std::string id = GetAdsUnitIDFromDict(type, tier);
    if (id.empty()) {
        eng::Log::Error("Can't Found AdUnitID when ShowAds!!,  type : {0},  tier : {1}", NameOf(type),
                        NameOf(tier));
        return;
    }
    if (IsReadyAds(type, tier)) {
        // A banner is shown without passing this object along; for the other types the show
        // callbacks below bring the result.
        if (type == eAdsType::Banner)
            sdk::AdNetwork::ShowBanner(id);
        else
            sdk::AdNetwork::Show(id, *this);
        return;
    }
    // Runs the result callback before this method returns, so a requester must have stored its
    // actions before calling ShowAds.
    Report(eAdsResult::Failed);
    const auto it = AdsLoadDataDict.find(id);
    // Reloads a unit only if its immediate retries are used up and its last result is more than 30
    // seconds old. A unit still within its retries is left alone, since LoadFailed is already
    // loading it again.
    if (it != AdsLoadDataDict.end() && it->second.IsReloadCondition(30.0f))
        LoadAds(type, tier);
    eng::Log::Error("ShowAds Failed, Not Ready!!,  id : {0},  type : {1},  tier : {2}", id, NameOf(type),
                    NameOf(tier));
}

void AdsManager::HideBanner() {
    if (GetAdsUnitIDFromDict(eAdsType::Banner, eAdsTier::Normal).empty()) {
        eng::Log::Error("Can't Found AdUnitID when HideBanner!!");
        return;
    }
    sdk::AdNetwork::HideBanner();
}

void AdsManager::CreateBanner() {
    if (BannerAdUnitId.empty())
        eng::Log::Error("Can't Found AdUnitID when CreateBanner!!");
}

// Gives null for an unknown id. The pointer stays valid while other units are added, because
// std::map does not move its entries.
const AdsLoadData* AdsManager::FindLoadData(const std::string& adUnitId) const {
    const auto it = AdsLoadDataDict.find(adUnitId);
    return it == AdsLoadDataDict.end() ? nullptr : &it->second;
}

void AdsManager::Report(eAdsResult result) {
    // The callback is empty until Initialize has set one, and calling an empty std::function would
    // throw.
    if (OnAdsResult)
        OnAdsResult(result);
}

// A success clears the retry count and never calls the load function, so an empty one is passed.
// Ids without a record are ignored.
void AdsManager::MarkLoaded(const std::string& placementId) {
    const auto it = AdsLoadDataDict.find(placementId);
    if (it != AdsLoadDataDict.end())
        it->second.OnLoadResult(true, {});
}

void AdsManager::LoadFailed(const std::string& placementId) {
    const auto it = AdsLoadDataDict.find(placementId);
    if (it == AdsLoadDataDict.end())
        return;
    const eAdsType type = it->second.AdType;
    const eAdsTier tier = it->second.AdTier;
    // OnLoadResult calls the lambda before it returns or not at all, and does not keep it, so
    // capturing this is enough. After the fourth failure in a row it is no longer called, and the
    // unit waits for the reload check in ShowAds.
    it->second.OnLoadResult(false, [this, type, tier] { LoadAds(type, tier); });
}

void AdsManager::OnInitializationComplete() {
    eng::Log::Info("{0} SDK Initialized", AdNetworkName);
    // Has to wait for this callback: the settings are read and the first loads requested only once
    // the network is up.
    InitAdsUnit();
    if (UseMediation())
        SubscribeMediationEvents();
}

// Logs the error and registers no units. The message text is left out of the log.
void AdsManager::OnInitializationFailed(sdk::AdNetwork::InitializationError error, const std::string&) {
    eng::Log::Info("{0} SDK Initialization Failed!!, Err : {1}", AdNetworkName, sdk::NameOf(error));
}

void AdsManager::OnAdNetworkAdLoaded(const std::string& placementId) {
    eng::Log::Info("{0} Load Success : {1}", AdNetworkName, placementId);
    MarkLoaded(placementId);
}

void AdsManager::OnAdNetworkFailedToLoad(const std::string& placementId, sdk::AdNetwork::LoadError error,
                                         const std::string& message) {
    eng::Log::Error("{0} Load Failed, id : {1},  err : {2},  msg : {3}", AdNetworkName, placementId,
                    sdk::NameOf(error), message);
    // Logged before the retry, so the error line stands ahead of the "Load Ads" line that the
    // retry writes.
    LoadFailed(placementId);
}

void AdsManager::OnAdNetworkShowFailure(const std::string& placementId, sdk::AdNetwork::ShowError error,
                                        const std::string& message) {
    eng::Log::Error("{0} Show Failed, id : {1},  err : {2},  msg : {3}", AdNetworkName, placementId,
                    sdk::NameOf(error), message);
    // The requester hears of the failure first, then the unit is loaded again for a later request.
    Report(eAdsResult::Failed);
    LoadNextAds(placementId);
}

void AdsManager::OnAdNetworkShowStart(const std::string& placementId) {
    eng::Log::Info("{0} Show Start, id : {1}", AdNetworkName, placementId);
    // The next ad is requested as soon as this one starts, so it can load while the current one is
    // on screen.
    LoadNextAds(placementId);
}

void AdsManager::OnAdNetworkShowClick(const std::string& placementId) {
    eng::Log::Info("{0} Show Click, id : {1}", AdNetworkName, placementId);
}

// Passes on how the ad ended. No load is started here, because the show start has already asked
// for the next ad.
void AdsManager::OnAdNetworkShowComplete(const std::string& placementId,
                                         sdk::AdNetwork::CompletionState state) {
    eng::Log::Info("{0} Show Complete, id : {1},  state : {2}", AdNetworkName, placementId,
                   sdk::NameOf(state));
    switch (state) {
    case sdk::AdNetwork::CompletionState::Skipped:
        // Kept apart from Complete because GameAdsHelper decides by IsRewardOnSkipped which action
        // a skipped ad runs.
        Report(eAdsResult::Skipped);
        break;
    case sdk::AdNetwork::CompletionState::Completed:
    // An unknown end state counts as a completed view, so the requester's success action runs.
    case sdk::AdNetwork::CompletionState::Unknown:
        Report(eAdsResult::Complete);
        break;
    }
}

void AdsManager::SubscribeMediationEvents() {
    using E = sdk::AdMediation::Event;
    // The subscriptions can outlive this object, so the handlers hold a reference and do nothing
    // once it is gone.
    const eng::Ref<AdsManager> self(this);
    // Wraps a member function as an event callback. Reference and member pointer are copied into
    // the inner lambda, because bind itself is gone once this method returns.
    const auto bind = [self](void (AdsManager::*handler)(const std::string&, const MediationInfo&)) {
        return [self, handler](const std::string& id, const MediationInfo& info) {
            if (AdsManager* m = self.Get())
                (m->*handler)(id, info);
        };
    };
    // Pairs each event with its handler. They all share one signature, which is what lets a single
    // table and loop serve every ad type; a new event needs a handler of that form and a row here.
    const std::pair<E, void (AdsManager::*)(const std::string&, const MediationInfo&)> handlers[] = {
        {E::InterstitialLoaded, &AdsManager::OnInterstitialLoadedEvent},
        {E::InterstitialLoadFailed, &AdsManager::OnInterstitialFailedEvent},
        {E::InterstitialDisplayed, &AdsManager::OnInterstitialDisplayEvent},
        {E::InterstitialDisplayFailed, &AdsManager::OnInterstitialFailedToDisplayEvent},
        {E::InterstitialHidden, &AdsManager::OnInterstitialHiddenEvent},
        {E::InterstitialClicked, &AdsManager::OnInterstitialClickEvent},
        {E::InterstitialRevenuePaid, &AdsManager::OnInterstitialRevenuePaidEvent},
        {E::RewardedLoaded, &AdsManager::OnRewardedAdLoadedEvent},
        {E::RewardedLoadFailed, &AdsManager::OnRewardedAdLoadFailedEvent},
        {E::RewardedDisplayed, &AdsManager::OnRewardedAdDisplayedEvent},
        {E::RewardedDisplayFailed, &AdsManager::OnRewardAdDisplayFailedEvent},
        {E::RewardedHidden, &AdsManager::OnRewardedAdHiddenEvent},
        {E::RewardedClicked, &AdsManager::OnRewardedAdClickedEvent},
        {E::RewardedRevenuePaid, &AdsManager::OnRewardedAdRevenuePaidEvent},
        {E::RewardedReceivedReward, &AdsManager::OnRewardedAdReceivedRewardEvent},
        {E::BannerLoaded, &AdsManager::OnBannerAdLoadedEvent},
        {E::BannerLoadFailed, &AdsManager::OnBannerAdFailedEvent},
        {E::BannerClicked, &AdsManager::OnBannerAdClickedEvent},
        {E::BannerExpanded, &AdsManager::OnBannerAdExpandedEvent},
        {E::BannerCollapsed, &AdsManager::OnBannerAdCollapsedEvent},
        {E::BannerRevenuePaid, &AdsManager::OnBannerAdRevenuePaidEvent},
    };
    for (const auto& [event, handler] : handlers)
        sdk::AdMediation::Subscribe(event, bind(handler));
}

void AdsManager::OnInterstitialLoadedEvent(const std::string& adUnitId, const MediationInfo&) {
    eng::Log::Info("{0} Interstitial Load Success : {1}", MediationName, adUnitId);
    // The mediation id must equal a configured unit id, or MarkLoaded finds no record and the unit
    // stays not ready.
    MarkLoaded(adUnitId);
}
void AdsManager::OnInterstitialFailedEvent(const std::string& adUnitId, const MediationInfo& info) {
    eng::Log::Info("{0} Interstitial Load Failed!,  id : {1},  err : {2}", MediationName, adUnitId,
                   sdk::NameOf(info.error));
    // Takes the same retry path as a failed network load, with the same count per unit.
    LoadFailed(adUnitId);
}
void AdsManager::OnInterstitialDisplayEvent(const std::string& adUnitId, const MediationInfo&) {
    eng::Log::Info("{0} Interstitial Display Success : {1}", MediationName, adUnitId);
    // As with the network's show start, the next load begins while this ad is on screen.
    LoadNextAds(adUnitId);
}
void AdsManager::OnInterstitialFailedToDisplayEvent(const std::string& adUnitId, const MediationInfo& info) {
    eng::Log::Info("{0} Interstitial Display Failed!   id : {1},  err : {2}", MediationName, adUnitId,
                   sdk::NameOf(info.error));
    // Failed goes out before the reload, in the same order as in OnAdNetworkShowFailure.
    Report(eAdsResult::Failed);
    LoadNextAds(adUnitId);
}
void AdsManager::OnInterstitialHiddenEvent(const std::string& adUnitId, const MediationInfo&) {
    eng::Log::Info("{0} Interstitial Hidden : {1}", MediationName, adUnitId);
    // An interstitial counts as complete when it closes. The next load was already requested when
    // it was displayed.
    Report(eAdsResult::Complete);
}
void AdsManager::OnInterstitialClickEvent(const std::string& adUnitId, const MediationInfo&) {
    eng::Log::Info("{0} Interstitial Click : {1}", MediationName, adUnitId);
}
// Revenue events are only logged; neither the load state nor the requester's result depends on
// them.
void AdsManager::OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const MediationInfo&) {
    eng::Log::Info("{0} Interstitial Revenue Paid : {1}", MediationName, adUnitId);
}
void AdsManager::OnRewardedAdLoadedEvent(const std::string& adUnitId, const MediationInfo&) {
    eng::Log::Info("{0} Rewarded Load Success : {1}", MediationName, adUnitId);
    MarkLoaded(adUnitId);
}
void AdsManager::OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const MediationInfo& info) {
    eng::Log::Info("{0} Rewarded Load Failed!,  id : {1},  err : {2}", MediationName, adUnitId,
                   sdk::NameOf(info.error));
    // A rewarded unit has its own record, so its retries do not use up those of an interstitial
    // unit.
    LoadFailed(adUnitId);
}
void AdsManager::OnRewardedAdDisplayedEvent(const std::string& adUnitId, const MediationInfo&) {
    eng::Log::Info("{0} Rewarded Display Success : {1}", MediationName, adUnitId);
    // Loads again by the id in the event, so the unit that was just displayed is the one refilled.
    LoadNextAds(adUnitId);
}
void AdsManager::OnRewardAdDisplayFailedEvent(const std::string& adUnitId, const MediationInfo& info) {
    eng::Log::Info("{0} Rewarded Display Failed!   id : {1},  err : {2}", MediationName, adUnitId,
                   sdk::NameOf(info.error));
    Report(eAdsResult::Failed);
    // Loads again here because the displayed event, which otherwise starts the next load, belongs
    // to a successful display.
    LoadNextAds(adUnitId);
}
void AdsManager::OnRewardedAdHiddenEvent(const std::string& adUnitId, const MediationInfo&) {
    eng::Log::Info("{0} Rewarded Hidden : {1}", MediationName, adUnitId);
    Report(eAdsResult::Complete);
}
void AdsManager::OnRewardedAdClickedEvent(const std::string& adUnitId, const MediationInfo&) {
    eng::Log::Info("{0} Rewarded Click : {1}", MediationName, adUnitId);
}
void AdsManager::OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const MediationInfo&) {
    eng::Log::Info("{0} Rewarded Revenue Paid : {1}", MediationName, adUnitId);
}
void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const MediationInfo&) {
    eng::Log::Info("{0} Rewarded Received Reward : {1}", MediationName, adUnitId);
    Report(eAdsResult::Complete);
}
void AdsManager::OnBannerAdLoadedEvent(const std::string& adUnitId, const MediationInfo&) {
    eng::Log::Info("{0} Banner Load Success : {1}", MediationName, adUnitId);
    // Sets the flag that IsReadyAds tests before ShowAds shows the banner.
    MarkLoaded(adUnitId);
}
// Writes a log line without calling LoadFailed, so this event starts no retry and leaves the
// banner's record as it was.
void AdsManager::OnBannerAdFailedEvent(const std::string& adUnitId, const MediationInfo& info) {
    eng::Log::Info("{0} Banner Load Failed!,  id : {1},  err : {2}", MediationName, adUnitId,
                   sdk::NameOf(info.error));
}
void AdsManager::OnBannerAdClickedEvent(const std::string& adUnitId, const MediationInfo&) {
    eng::Log::Info("{0} Banner Click : {1}", MediationName, adUnitId);
}
// Expanding and collapsing are only logged and report no result, so a banner's size change cannot
// run a requester's action.
void AdsManager::OnBannerAdExpandedEvent(const std::string& adUnitId, const MediationInfo&) {
    eng::Log::Info("{0} Banner Expanded : {1}", MediationName, adUnitId);
}
void AdsManager::OnBannerAdCollapsedEvent(const std::string& adUnitId, const MediationInfo&) {
    eng::Log::Info("{0} Banner Collapsed : {1}", MediationName, adUnitId);
}
void AdsManager::OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const MediationInfo&) {
    eng::Log::Info("{0} Banner Revenue Paid : {1}", MediationName, adUnitId);
}

} // namespace OmbrixKit
