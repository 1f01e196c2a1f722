#pragma once
// The unit class of effect templates.
#include "game/map/GameUnit.h"

class FXUnit : public GameUnit {};
