/*
 * Registers the save folder's two content types with the registry passed in, table type first.
 */
#include "game/save/RegisterGameSaveTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/save/GameDataManager.h"
#include "game/save/TierDataTable.h"

void RegisterGameSaveTypes(eng::TypeRegistry& registry) {
    registry.Register<TierDataTable>();
    registry.Register<GameDataManager>();
}
