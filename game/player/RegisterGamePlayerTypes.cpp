/*
 * Enters the player components and the idle state behaviour in the given type registry, one call
 * per type; a type left out here is not registered by this function, even if its header is
 * included.
 */
#include "game/player/RegisterGamePlayerTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/CamRotate.h"
#include "game/player/Joystick.h"
#include "game/player/Player.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerIdleBehaviour.h"
#include "game/player/ThirdPersonController.h"
#include "game/player/VirtualCameraNoiseAutoStop.h"

void RegisterGamePlayerTypes(eng::TypeRegistry& registry) {
    registry.Register<Joystick>();
    registry.Register<ThirdPersonController>();
    registry.Register<CamRotate>();
    registry.Register<PlayerIdleBehaviour>();
    registry.Register<VirtualCameraNoiseAutoStop>();
    registry.Register<Player>();
    registry.Register<PlayerCamera>();
}
