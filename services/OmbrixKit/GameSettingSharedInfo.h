/*
 * Holds service identifiers as plain public members, and Fields() lists each one by name so that
 * content can replace the initial values. GameSetting reaches the object through its SharedInfo
 * reference and reads playStoreURL from it. GetAdsUnitID turns an ad type and a tier into one of
 * the adNetwork AOS placement ids. Values are not checked on the way: a placement id left empty
 * comes back as an empty string, just like an unsupported type.
 */
#pragma once
// The identifiers of the outside services, shared by the settings asset: store links, the attribution
// SDK's keys, the ad-mediation SDK's key and units, and the ad network's game ids and placement ids per
// platform and length tier. Keys and secrets are empty here and in the committed asset: a deployment
// fills them in its own copy; nothing logs or shows them.
#include "engine/content/Asset.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "services/eAdsTier.h"
#include "services/eAdsType.h"

#include <cstdint>
#include <string>

namespace OmbrixKit {

// A member and its entry in Fields() belong together, so adding, renaming or removing one means
// changing both.
class GameSettingSharedInfo final : public eng::Asset {
public:
    // Typed as the base Asset, so the type alone does not limit it to an image.
    eng::Ref<eng::Asset> DefaultIcon;
    std::string playStoreCompanyURL = "https://store.example/search?q=vaeltrix";
    // Starts empty, and GameSetting::StoreURL() then returns the same empty string as it does
    // without shared info, so its callers cannot tell the two cases apart.
    std::string playStoreURL;
    std::string itunesAppID;
    std::string itunesURL;
    std::string attributionDevKey;
    bool getConversionData = false;
    std::string appToken;
    // These five are 64-bit numbers while appToken is text; leading zeros in a value would not
    // survive here.
    std::int64_t appSecretID = 0;
    std::int64_t appSecretInfo1 = 0;
    std::int64_t appSecretInfo2 = 0;
    std::int64_t appSecretInfo3 = 0;
    std::int64_t appSecretInfo4 = 0;
    std::string mediationSdkKey;
    // The mediation ids have one value per ad kind and platform, without length tiers, and
    // GetAdsUnitID does not read them.
    std::string mediation_PlacementID_AOS_Reward = "Rewarded_Android";
    std::string mediation_PlacementID_AOS_Interstitial = "Interstitial_Android";
    std::string mediation_PlacementID_AOS_Banner = "Banner_Android";
    std::string mediation_PlacementID_IOS_Reward = "Rewarded_IOS";
    std::string mediation_PlacementID_IOS_Interstitial = "Interstitial_IOS";
    std::string mediation_PlacementID_IOS_Banner = "Banner_IOS";
    // Text rather than a number, although the initial value is a digit.
    std::string adNetwork_GameID_AOS = "0";
    std::string adNetwork_GameID_IOS = "0";
    // S, M and L are the tiers that eAdsTier calls Short, Normal and Long. The M default carries
    // no suffix: with these values a Rewarded request gives "Rewarded_Android" for Normal and
    // "Rewarded_Android_L" for Long.
    std::string adNetwork_PlacementID_AOS_Reward_S = "Rewarded_Android_S";
    std::string adNetwork_PlacementID_AOS_Reward_M = "Rewarded_Android";
    std::string adNetwork_PlacementID_AOS_Reward_L = "Rewarded_Android_L";
    std::string adNetwork_PlacementID_AOS_Interstitial_S = "Interstitial_Android_S";
    std::string adNetwork_PlacementID_AOS_Interstitial_M = "Interstitial_Android";
    std::string adNetwork_PlacementID_AOS_Interstitial_L = "Interstitial_Android_L";
    // Returned by GetAdsUnitID for a Banner whatever tier is passed.
    std::string adNetwork_PlacementID_AOS_Banner = "Banner_Android";
    // The iOS set mirrors the Android one, but GetAdsUnitID does not return these. Their defaults
    // spell "iOS" where the mediation defaults spell "IOS", so values cannot be copied between the
    // two groups unchanged.
    std::string adNetwork_PlacementID_IOS_Reward_S = "Rewarded_iOS_S";
    std::string adNetwork_PlacementID_IOS_Reward_M = "Rewarded_iOS";
    std::string adNetwork_PlacementID_IOS_Reward_L = "Rewarded_iOS_L";
    std::string adNetwork_PlacementID_IOS_Interstitial_S = "Interstitial_iOS_S";
    std::string adNetwork_PlacementID_IOS_Interstitial_M = "Interstitial_iOS";
    std::string adNetwork_PlacementID_IOS_Interstitial_L = "Interstitial_iOS_L";
    std::string adNetwork_PlacementID_IOS_Banner = "Banner_iOS";

    static constexpr auto Fields() {
        using S = GameSettingSharedInfo;
        // Each entry pairs a content name with a member pointer. The names match the members
        // letter for letter; changing a string alone would stop content saved under the old name
        // from matching its field.
        return eng::FieldList{
            eng::Tunable("DefaultIcon", &S::DefaultIcon),
            eng::Tunable("playStoreCompanyURL", &S::playStoreCompanyURL),
            eng::Tunable("playStoreURL", &S::playStoreURL),
            eng::Tunable("itunesAppID", &S::itunesAppID),
            eng::Tunable("itunesURL", &S::itunesURL),
            eng::Tunable("attributionDevKey", &S::attributionDevKey),
            eng::Tunable("getConversionData", &S::getConversionData),
            eng::Tunable("appToken", &S::appToken),
            eng::Tunable("appSecretID", &S::appSecretID),
            eng::Tunable("appSecretInfo1", &S::appSecretInfo1),
            eng::Tunable("appSecretInfo2", &S::appSecretInfo2),
            eng::Tunable("appSecretInfo3", &S::appSecretInfo3),
            eng::Tunable("appSecretInfo4", &S::appSecretInfo4),
            eng::Tunable("mediationSdkKey", &S::mediationSdkKey),
            eng::Tunable("mediation_PlacementID_AOS_Reward", &S::mediation_PlacementID_AOS_Reward),
            eng::Tunable("mediation_PlacementID_AOS_Interstitial",
                         &S::mediation_PlacementID_AOS_Interstitial),
            eng::Tunable("mediation_PlacementID_AOS_Banner", &S::mediation_PlacementID_AOS_Banner),
            eng::Tunable("mediation_PlacementID_IOS_Reward", &S::mediation_PlacementID_IOS_Reward),
            eng::Tunable("mediation_PlacementID_IOS_Interstitial",
                         &S::mediation_PlacementID_IOS_Interstitial),
            eng::Tunable("mediation_PlacementID_IOS_Banner", &S::mediation_PlacementID_IOS_Banner),
            eng::Tunable("adNetwork_GameID_AOS", &S::adNetwork_GameID_AOS),
            eng::Tunable("adNetwork_GameID_IOS", &S::adNetwork_GameID_IOS),
            eng::Tunable("adNetwork_PlacementID_AOS_Reward_S", &S::adNetwork_PlacementID_AOS_Reward_S),
            eng::Tunable("adNetwork_PlacementID_AOS_Reward_M", &S::adNetwork_PlacementID_AOS_Reward_M),
            eng::Tunable("adNetwork_PlacementID_AOS_Reward_L", &S::adNetwork_PlacementID_AOS_Reward_L),
            eng::Tunable("adNetwork_PlacementID_AOS_Interstitial_S",
                         &S::adNetwork_PlacementID_AOS_Interstitial_S),
            eng::Tunable("adNetwork_PlacementID_AOS_Interstitial_M",
                         &S::adNetwork_PlacementID_AOS_Interstitial_M),
            eng::Tunable("adNetwork_PlacementID_AOS_Interstitial_L",
                         &S::adNetwork_PlacementID_AOS_Interstitial_L),
            eng::Tunable("adNetwork_PlacementID_AOS_Banner", &S::adNetwork_PlacementID_AOS_Banner),
            eng::Tunable("adNetwork_PlacementID_IOS_Reward_S", &S::adNetwork_PlacementID_IOS_Reward_S),
            eng::Tunable("adNetwork_PlacementID_IOS_Reward_M", &S::adNetwork_PlacementID_IOS_Reward_M),
            eng::Tunable("adNetwork_PlacementID_IOS_Reward_L", &S::adNetwork_PlacementID_IOS_Reward_L),
            eng::Tunable("adNetwork_PlacementID_IOS_Interstitial_S",
                         &S::adNetwork_PlacementID_IOS_Interstitial_S),
            eng::Tunable("adNetwork_PlacementID_IOS_Interstitial_M",
                         &S::adNetwork_PlacementID_IOS_Interstitial_M),
            eng::Tunable("adNetwork_PlacementID_IOS_Interstitial_L",
                         &S::adNetwork_PlacementID_IOS_Interstitial_L),
            eng::Tunable("adNetwork_PlacementID_IOS_Banner", &S::adNetwork_PlacementID_IOS_Banner),
        };
    }

    // The Android placement id of a kind and tier; empty for any other kind or tier.
    std::string GetAdsUnitID(eAdsType type, eAdsTier tier) const;
};

} // namespace OmbrixKit
