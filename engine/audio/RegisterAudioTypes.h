#pragma once
// The audio layer's types that content may name: AudioSource, AudioClip and AudioMixer.
namespace eng {

class TypeRegistry;
void RegisterAudioTypes(TypeRegistry& registry);

} // namespace eng
