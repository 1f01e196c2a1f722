#include "game/save/RegisterGameSaveTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/save/GameDataManager.h"

void RegisterGameSaveTypes(eng::TypeRegistry& registry) {
    registry.Register<GameDataManager>();
}
