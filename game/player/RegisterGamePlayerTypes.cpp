#include "game/player/RegisterGamePlayerTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/Joystick.h"
#include "game/player/ThirdPersonController.h"

void RegisterGamePlayerTypes(eng::TypeRegistry& registry) {
    registry.Register<Joystick>();
    registry.Register<ThirdPersonController>();
}
