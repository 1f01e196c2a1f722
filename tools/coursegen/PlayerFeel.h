#pragma once
// The player's walk and jump figures that the course is built to and checked against: every other file
// of the course generator and the climbability checker reads them from here, so new figures are one edit
// (then regenerate the course).
//
// Provisional: the controller's defaults, flown through a short headless run of the engine's character
// controller (tests/tools/PlayerReachTest.cpp checks that the reach below matches that run).
namespace coursegen {

struct PlayerFeel {
    float MoveSpeed = 2.0f;         // units per second at full stick
    float AirSteerRate = 0.2f;      // share of MoveSpeed added by steering in the air
    float JumpPower = 8.0f;         // first upward velocity of a jump
    float BoostRate = 0.3f;         // each further boost of a held jump is this share of the one before
    float JumpDelay = 0.1f;         // seconds standing still between the press and the first boost
    float BoostStep = 0.1f;         // seconds between the boosts of a held jump
    float Gravity = -15.0f;         // units per second squared
    float GroundedVelocity = -2.0f; // vertical velocity kept while grounded
    float CapsuleRadius = 0.5f;     // the character controller's capsule
    float CapsuleHeight = 2.0f;
    float StepOffset = 0.3f; // ledges walked up without a jump
    float FrameRate = 60.0f; // the fixed step the jump is flown at
};

inline constexpr PlayerFeel Feel{};

} // namespace coursegen
