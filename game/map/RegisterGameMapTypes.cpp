/*
 * Enters the map folder's component classes in the type registry it is given, with one call for
 * each class. The unit base classes are entered as well as the classes built on them, GameUnit
 * coming before MapUnit and FXUnit. A new class that content should be able to name needs a line
 * of its own here.
 */
#include "game/map/RegisterGameMapTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/map/EggCoin.h"
#include "game/map/FXAutoPushPool.h"
#include "game/map/FXUnit.h"
#include "game/map/GameMapManager.h"
#include "game/map/ResourceManager.h"
#include "game/map/RollingEgg.h"
#include "game/map/RollingEggMaker.h"
#include "game/map/SaveMapData.h"
#include "game/map/SaveMapManager.h"
#include "game/map/StepGround.h"
#include "game/map/ThornPillar.h"
#include "game/map/UnLockCharacterNPC.h"

void RegisterGameMapTypes(eng::TypeRegistry& registry) {
    registry.Register<GameUnit>();
    registry.Register<MapUnit>();
    registry.Register<StepGround>();
    registry.Register<FXUnit>();
    registry.Register<FXAutoPushPool>();
    registry.Register<SaveMapData>();
    registry.Register<SaveMapManager>();
    registry.Register<ResourceManager>();
    registry.Register<GameMapManager>();
    registry.Register<UnLockCharacterNPC>();
    registry.Register<EggCoin>();
    registry.Register<RollingEgg>();
    registry.Register<RollingEggMaker>();
    registry.Register<ThornPillar>();
}
