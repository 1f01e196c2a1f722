#pragma once
// The effects layer's types that content may name: ParticleSystem.
namespace eng {

class TypeRegistry;
void RegisterFxTypes(TypeRegistry& registry);

} // namespace eng
