#include "game/cinema/RegisterGameCinemaTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/cinema/CinemaDirector.h"

void RegisterGameCinemaTypes(eng::TypeRegistry& registry) {
    registry.Register<CinemaDirector>();
}
