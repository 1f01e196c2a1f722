#include "game/map/UnLockCharacterNPC.h"

void UnLockCharacterNPC::Unlock() {}
void UnLockCharacterNPC::SetActiveCamera(bool) {}
void UnLockCharacterNPC::LookTarget(eng::Vector3) {}
