#pragma once
// Registers the tween components and the roulette for content.
#include "engine/core/TypeRegistry.h"

void RegisterFoundationsTweenTypes(eng::TypeRegistry& registry);
