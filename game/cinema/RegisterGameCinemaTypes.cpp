/*
 * Adds the intro's director, shot and actor components to the registry passed in, with one call
 * per type.
 */
#include "game/cinema/RegisterGameCinemaTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/cinema/CinemaCam.h"
#include "game/cinema/CinemaDirector.h"
#include "game/cinema/CinemaPlayerActor.h"

void RegisterGameCinemaTypes(eng::TypeRegistry& registry) {
    registry.Register<CinemaDirector>();
    registry.Register<CinemaCam>();
    registry.Register<CinemaPlayerActor>();
}
