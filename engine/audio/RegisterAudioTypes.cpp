/*
 * Hands the audio layer's three types, one call each, to the registry the caller passes in, and
 * keeps no state.
 */
#include "engine/audio/RegisterAudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.Register<AudioSource>();
    registry.Register<AudioClip>();
    registry.Register<AudioMixer>();
}

} // namespace eng
