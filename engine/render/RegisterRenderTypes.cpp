/*
 * Adds the render layer's two component types to the type registry the caller passes in.
 */
#include "engine/render/RegisterRenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

void RegisterRenderTypes(TypeRegistry& registry) {
    registry.Register<MeshRenderer>();
    registry.Register<Camera>();
}

} // namespace eng
