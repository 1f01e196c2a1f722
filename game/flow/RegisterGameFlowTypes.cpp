/*
 * Enters the check point, dark cloud, finish ground and game manager classes in the caller's type
 * registry, one call for each class.
 */
#include "game/flow/RegisterGameFlowTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/flow/CheckPoint.h"
#include "game/flow/DarkCloud.h"
#include "game/flow/FinishGround.h"
#include "game/flow/GameManager.h"

void RegisterGameFlowTypes(eng::TypeRegistry& registry) {
    registry.Register<CheckPoint>();
    registry.Register<DarkCloud>();
    registry.Register<FinishGround>();
    registry.Register<GameManager>();
}
