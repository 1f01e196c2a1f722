/*
 * Registers four types of the ui folder with the given registry: the two data records first, then
 * the two behaviours.
 */
#include "game/ui/RegisterGameUiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui/ScriptData.h"
#include "game/ui/SelectCharacter.h"
#include "game/ui/SelectCharacterData.h"
#include "game/ui/UIManager.h"

void RegisterGameUiTypes(eng::TypeRegistry& registry) {
    registry.Register<ScriptData>();
    registry.Register<SelectCharacterData>();
    registry.Register<SelectCharacter>();
    registry.Register<UIManager>();
}
