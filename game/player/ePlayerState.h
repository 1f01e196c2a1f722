#pragma once
// The player's state, read by the game manager, the obstacles and the finish ground.
#include "engine/core/EnumValues.h"

enum class ePlayerState : int {
    Waiting = 0,
    Alive = 1,
    Hurt = 2,
    Dead = 3,
    Resurrection = 4,
    Ending = 5,
};

constexpr eng::EnumRange<ePlayerState> EnumValues(ePlayerState) {
    return {ePlayerState::Waiting, ePlayerState::Ending};
}
