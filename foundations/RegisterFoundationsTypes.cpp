#include "foundations/RegisterFoundationsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "foundations/BaseComponent.h"

void RegisterFoundationsTypes(eng::TypeRegistry& registry) {
    registry.Register<BaseComponent>();
}
