#pragma once
// The sound folder's types that content may name: SoundManager and PlaySound.
namespace eng {
class TypeRegistry;
}

void RegisterGameAudioTypes(eng::TypeRegistry& registry);
