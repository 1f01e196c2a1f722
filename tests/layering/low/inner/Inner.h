#pragma once
// Only a header-only include up a layer: it would compile, since every library sees the project root.
#include "high/High.h"
