#pragma once
#include "low/inner/Inner.h"
#include <vector>
