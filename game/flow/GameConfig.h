#pragma once
// The game's fixed numbers, its shared waits and the one conversion from world height to meters. Set once
// at static initialisation and never changed; read directly by the flow, map, player, sound and screens.
#include "engine/routine/Waits.h"

#include <string_view>

struct GameConfig {
    GameConfig() = delete;

    // The best-height leaderboard's id on the game-services platform, chosen when the game is built
    // (CMake setting CLOUDCLIMB_LEADERBOARD_TOP_CORE_KEY).
    static const std::string_view LeaderBoardTopCoreKey;
    // Vertical distance from the player within which map units stay active.
    static constexpr float ProcessingStepGroundDistance_Y = 60.0f;
    static constexpr float UnitPerMeter = 2.0f;
    // Camera distance at the slider's 0 and 1.
    static constexpr float CameraDistance_Minimum = 3.0f;
    static constexpr float CameraDistance_Maximum = 25.0f;
    // The egg layout's numbers when no player exists; each player controller carries its own copies.
    static constexpr int EggSpawnPercent_Default = 30;
    static constexpr int EggSpawnPercent_AddValue = 10;
    static constexpr int EggSpawnIntervalCount = 3;
    static constexpr int GoldenEggPercent = 5;

    static constexpr eng::WaitForSeconds WFS_UpdateStepGroundTime{0.5f};
    static constexpr eng::WaitForSeconds WFS_AdditionalJumpForceDelay{0.1f};
    static constexpr eng::WaitForSeconds WFS_NewRankPanelActiveDuration{3.0f};
    static constexpr eng::WaitForSeconds WFS_GameOverUIActiveDelay{2.0f};
    static constexpr eng::WaitForSecondsRealtime WFS_NextBGMPlayDelay{8.0f};

    // Whole meters of (positionY - startHeightOffset), rounded toward minus infinity.
    static int ConvertPosYToMeter(float positionY, float startHeightOffset);
};
