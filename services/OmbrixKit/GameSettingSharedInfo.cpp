/*
 * Picks a placement id in two steps, ad type first and then tier, reading the adNetwork AOS fields
 * and no others.
 */
#include "services/OmbrixKit/GameSettingSharedInfo.h"

namespace OmbrixKit {

std::string GameSettingSharedInfo::GetAdsUnitID(eAdsType type, eAdsTier tier) const {
    // Arguments go Normal, Short, Long, so callers pass the M, S and L fields in that order;
    // swapping two would still compile and return another tier's id.
    const auto byTier = [tier](const std::string& normal, const std::string& shortId,
                               const std::string& longId) -> std::string {
        switch (tier) {
        case eAdsTier::Normal:
            return normal;
        case eAdsTier::Short:
            return shortId;
        case eAdsTier::Long:
            return longId;
        }
        return {};
    };
    switch (type) {
    // A banner has a single id, so the tier is ignored.
    case eAdsType::Banner:
        return adNetwork_PlacementID_AOS_Banner;
    case eAdsType::Rewarded:
        return byTier(adNetwork_PlacementID_AOS_Reward_M, adNetwork_PlacementID_AOS_Reward_S,
                      adNetwork_PlacementID_AOS_Reward_L);
    case eAdsType::Interstitial:
        return byTier(adNetwork_PlacementID_AOS_Interstitial_M, adNetwork_PlacementID_AOS_Interstitial_S,
                      adNetwork_PlacementID_AOS_Interstitial_L);
    case eAdsType::None:
        break;
    }
    return {};
}

} // namespace OmbrixKit
