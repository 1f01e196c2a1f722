/*
 * Enters the particle component in the type registry that the caller passes.
 */
#include "engine/fx/RegisterFxTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/fx/ParticleSystem.h"

namespace eng {

void RegisterFxTypes(TypeRegistry& registry) {
    registry.Register<ParticleSystem>();
}

} // namespace eng
