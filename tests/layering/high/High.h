#pragma once
#include "low/Low.h"
#include "top/Main.h"
