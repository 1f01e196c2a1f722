#pragma once
// The game's state, shared by the screens, the eggs, the NPCs and the finish ground.
#include "engine/core/EnumValues.h"

enum class eGameState : int {
    Title = 0,
    Playing = 1,
    GameOver = 2,
    Resurrection = 3,
    Ending = 4,
};

constexpr eng::EnumRange<eGameState> EnumValues(eGameState) {
    return {eGameState::Title, eGameState::Ending};
}
