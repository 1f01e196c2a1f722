/*
 * Checks the settings assets: ad placement ids by kind and tier, the contents of the asset that
 * ships, and how BuildTarget is read. Assets are loaded through a ServicesWorld, which registers
 * their types and so has to exist first. The id lookup needs no world, because it reads the
 * defaults of a plain object.
 */
#include "engine/content/Content.h"
#include "sdk/AdNetwork.h"
#include "services/OmbrixKit/AdsManager.h"
#include "services/OmbrixKit/GameSetting.h"
#include "tests/services/ServicesWorld.h"

#include <gtest/gtest.h>

namespace {

using OmbrixKit::GameSetting;
using OmbrixKit::GameSettingSharedInfo;
using services_test::ServicesWorld;

TEST(GameSettingSharedInfo, PlacementIdsByKindAndTier) {
    const GameSettingSharedInfo info;
    struct Case {
        eAdsType type;
        eAdsTier tier;
        const char* id;
    };
    // Banners have a single id, so the tier is ignored. None, and numbers outside either enum,
    // give an empty id instead of falling back to some other placement.
    for (const Case& c : {
             Case{eAdsType::Rewarded, eAdsTier::Short, "Rewarded_Android_S"},
             Case{eAdsType::Rewarded, eAdsTier::Normal, "Rewarded_Android"},
             Case{eAdsType::Interstitial, eAdsTier::Long, "Interstitial_Android_L"},
             Case{eAdsType::Banner, eAdsTier::Long, "Banner_Android"},
             Case{eAdsType::None, eAdsTier::Normal, ""},
             Case{eAdsType::Rewarded, static_cast<eAdsTier>(7), ""},
             Case{static_cast<eAdsType>(9), eAdsTier::Normal, ""},
         })
        EXPECT_EQ(info.GetAdsUnitID(c.type, c.tier), c.id) << NameOf(c.type) << " " << NameOf(c.tier);
}

TEST(GameSetting, TheShippedSettingsCarryNoKeysOrSecrets) {
    ServicesWorld w;
    // This is the asset that comes with the game, not the "Settings/Game" text that the other
    // tests make up.
    const GameSetting* setting = eng::Resources::Load<GameSetting>("Settings/GameSetting");
    ASSERT_NE(setting, nullptr);
    const GameSettingSharedInfo* info = setting->SharedInfo.Get();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->attributionDevKey, "");
    EXPECT_EQ(info->mediationSdkKey, "");
    EXPECT_EQ(info->appToken, "");
    for (const std::int64_t part : {info->appSecretID, info->appSecretInfo1, info->appSecretInfo2,
                                    info->appSecretInfo3, info->appSecretInfo4})
        EXPECT_EQ(part, 0);
    EXPECT_NE(setting->BuildTarget, GameSetting::Target::PRODUCTION);
    EXPECT_EQ(setting->StoreURL(), info->playStoreURL);
}

TEST(GameSetting, AnUnauthoredTargetStartsAdsInTestMode) {
    ServicesWorld w;
    // LoadSettings cannot be used here, since it writes a BuildTarget each time; leaving the
    // member out is the point of this test.
    w.World().content().LoadFromText("Settings/Shared", R"({"asset": "OmbrixKit.GameSettingSharedInfo"})");
    w.World().content().LoadFromText(
        "Settings/Game", R"({"asset": "OmbrixKit.GameSetting", "SharedInfo": "$Settings/Shared"})");
    w.World().LoadScene(R"({"objects": [{"name": "Ads", "components": [{"type": "OmbrixKit.AdsManager",
                                         "ScObjGameSetting": "$Settings/Game"}]}]})");
    OmbrixKit::AdsManager::Instance()->Initialize({});
    // The word "test" in the recorded call shows that a target nobody set does not start live ads.
    EXPECT_EQ(sdk::AdNetwork::Calls(), std::vector<std::string>{"initialize 0 test"});
}

TEST(GameSetting, OnlyTheKnownTargetsAreRead) {
    // The rejected numbers lie beside or between the known ones 0, 1 and 10. Loading must throw
    // for them, so that no value without a name ends up in the enum.
    for (const int target : {0, 1, 10, 2, 5, 11, -1}) {
        ServicesWorld w;
        const std::string text =
            R"({"asset": "OmbrixKit.GameSetting", "BuildTarget": )" + std::to_string(target) + "}";
        const bool known = target == 0 || target == 1 || target == 10;
        if (known)
            EXPECT_EQ(static_cast<int>(
                          dynamic_cast<GameSetting&>(*w.World().content().LoadFromText("Settings/T", text))
                              .BuildTarget),
                      target);
        else
            EXPECT_THROW(w.World().content().LoadFromText("Settings/T", text), eng::ContentError) << target;
    }
}

} // namespace
