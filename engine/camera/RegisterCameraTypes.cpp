/*
 * Puts the camera components into the type registry, where the content loader looks up a component
 * entry's "type"; the abstract CameraBody cannot be created and is not among them.
 */
#include "engine/camera/RegisterCameraTypes.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/FixedBody.h"
#include "engine/camera/ThirdPersonFollow.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

void RegisterCameraTypes(TypeRegistry& registry) {
    registry.Register<VirtualCamera>();
    registry.Register<ThirdPersonFollow>();
    registry.Register<FixedBody>();
    registry.Register<CameraNoise>();
    registry.Register<CameraBrain>();
}

} // namespace eng
