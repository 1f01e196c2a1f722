/*
 * Adds the two audio component types to the registry that the caller passes in.
 */
#include "game/audio/RegisterGameAudioTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/audio/PlaySound.h"
#include "game/audio/SoundManager.h"

void RegisterGameAudioTypes(eng::TypeRegistry& registry) {
    registry.Register<SoundManager>();
    registry.Register<PlaySound>();
}
