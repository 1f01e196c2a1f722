/*
 * Adds the service assets and components to the registry passed in, so that content can use them.
 * It keeps no state of its own. A new service type needs both its header above and a Register line
 * below.
 */
#include "services/RegisterServicesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "services/GameAdsHelper.h"
#include "services/OmbrixInterstitialAdsController.h"
#include "services/OmbrixKit/AdsManager.h"
#include "services/OmbrixKit/AnalyticsManager.h"
#include "services/OmbrixKit/AttributionController.h"
#include "services/OmbrixKit/GameMetricsController.h"
#include "services/OmbrixKit/GameSetting.h"
#include "services/OmbrixKit/GameSettingSharedInfo.h"
#include "services/OmbrixKit/NotificationManager.h"
#include "services/OmbrixKit/SecondAttributionController.h"
#include "services/OmbrixKit/SocialManager.h"
#include "services/OmbrixVersionHandler.h"
#include "services/SocialNetworkAnalyticsController.h"

// Each type is a template argument, so its full header is included here, while callers need only
// the forward declaration of the registry.
void RegisterServicesTypes(eng::TypeRegistry& registry) {
    registry.Register<OmbrixKit::GameSettingSharedInfo>();
    registry.Register<OmbrixKit::GameSetting>();
    registry.Register<OmbrixKit::AdsManager>();
    registry.Register<GameAdsHelper>();
    registry.Register<OmbrixInterstitialAdsController>();
    registry.Register<OmbrixKit::AnalyticsManager>();
    registry.Register<OmbrixKit::AttributionController>();
    registry.Register<OmbrixKit::GameMetricsController>();
    // Registered like the others although the class adds no behaviour, so content may still hold
    // it.
    registry.Register<OmbrixKit::SecondAttributionController>();
    registry.Register<SocialNetworkAnalyticsController>();
    registry.Register<OmbrixKit::SocialManager>();
    registry.Register<OmbrixKit::NotificationManager>();
    registry.Register<OmbrixVersionHandler>();
}
