#include "engine/render/RegisterRenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

void RegisterRenderTypes(eng::TypeRegistry& registry) {
    registry.Register<eng::MeshRenderer>();
    registry.Register<eng::Camera>();
}
