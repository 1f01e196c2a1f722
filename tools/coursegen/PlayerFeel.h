#pragma once
// The player's walk and jump figures that the course is built to and checked against: every other file
// of the course generator and the climbability checker reads them from here, so new figures are one edit
// (then regenerate the course).
//
// From docs/FEEL.md, the four character templates measured in real runs: their common tuning, and of the
// capsules the one that asks most of the course (the widest is held back soonest by a far side, the tallest
// needs the most head room). tests/tools/CourseTest.cpp flies the engine's character controller with these
// figures and checks the reach model against it and against the measured jump.
namespace coursegen {

struct PlayerFeel {
    float MoveSpeed = 4.5f;         // units per second at full stick
    float AirSteerRate = 0.2f;      // share of MoveSpeed added by steering in the air
    float JumpPower = 9.0f;         // first upward velocity of a jump
    float BoostRate = 0.3f;         // each further boost of a held jump is this share of the one before
    float JumpDelay = 0.1f;         // seconds standing still between the press and the first boost
    float BoostStep = 0.1f;         // seconds between the boosts of a held jump
    float Gravity = -15.0f;         // units per second squared
    float GroundedVelocity = -2.0f; // vertical velocity kept while grounded
    float CapsuleRadius = 0.4f;     // the character controller's capsule
    float CapsuleHeight = 1.7f;
    float StepOffset = 0.3f; // ledges walked up without a jump
    float FrameRate = 60.0f; // the fixed step the jump is flown at

    // Measured (docs/FEEL.md, the smallest of the four characters): a held running jump's highest rise
    // and the widest gap it crossed.
    float MeasuredHeldJumpHeight = 2.45f;
    float MeasuredWidestGap = 6.85f;
};

inline constexpr PlayerFeel Feel{};

} // namespace coursegen
