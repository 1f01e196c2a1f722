#include "game/flow/DarkCloud.h"

void DarkCloud::Init() {
    IsMovingUp = IsPlayAwake;
}
