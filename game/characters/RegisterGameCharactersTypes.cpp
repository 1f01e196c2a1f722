/*
 * Adds the playground component to the type registry the caller passes in.
 */
#include "game/characters/RegisterGameCharactersTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/characters/CharacterPlayground.h"

void RegisterGameCharactersTypes(eng::TypeRegistry& registry) {
    registry.Register<CharacterPlayground>();
}
