/*
 * Registers the kit's two sheet settings assets, the sample table's asset and manager, and the
 * sample game data manager with the engine's type registry, which lets content name them.
 */
#include "datakit/RegisterDatakitTypes.h"

#include "datakit/GameDataManager_Sample.h"
#include "datakit/Ombrix0/TableSampleAsset.h"
#include "datakit/Ombrix0/TableSampleManager.h"
#include "datakit/OmbrixKit/DataAssetWebSheetInfo.h"
#include "datakit/OmbrixKit/DataAssetWebSheetInfoV4.h"
#include "engine/core/TypeRegistry.h"

void RegisterDatakitTypes(eng::TypeRegistry& registry) {
    registry.Register<OmbrixKit::DataAssetWebSheetInfo>();
    registry.Register<OmbrixKit::DataAssetWebSheetInfoV4>();
    registry.Register<Ombrix0::TableSampleAsset>();
    registry.Register<Ombrix0::TableSampleManager>();
    registry.Register<GameDataManager_Sample>();
}
