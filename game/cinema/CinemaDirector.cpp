#include "game/cinema/CinemaDirector.h"

void CinemaDirector::RemoveCinemaSpace() {}
