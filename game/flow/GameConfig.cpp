/*
 * Defines the build-chosen key and floors heights to meters: 5 units give 2, -1 gives -1.
 */
#include "game/flow/GameConfig.h"

#include "engine/core/Mathf.h"

constinit const std::string_view GameConfig::LeaderBoardTopCoreKey = CLOUDCLIMB_LEADERBOARD_TOP_CORE_KEY;

int GameConfig::ConvertPosYToMeter(float positionY, float startHeightOffset) {
    return eng::Mathf::FloorToInt((positionY - startHeightOffset) / UnitPerMeter);
}
