/*
 * Makes AutoDisable known to the type registry, so content can name it.
 */
#include "game/world/RegisterGameWorldTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/world/AutoDisable.h"

void RegisterGameWorldTypes(eng::TypeRegistry& registry) {
    registry.Register<AutoDisable>();
}
