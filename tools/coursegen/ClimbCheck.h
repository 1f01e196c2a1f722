#pragma once
// The climbability check: from the player's jump and walk figures, that every ground of the path can be
// jumped to from the one before with a margin and with head room over the jump, that every egg, check
// point and NPC stands where the player gets to, that each check point's respawn pose stands on ground,
// and that the development points land on ground.
#include "engine/core/Vector3.h"
#include "tools/coursegen/PlayerReach.h"
#include "tools/coursegen/Solid.h"

#include <string>
#include <vector>

namespace coursegen {

// The course as the checker sees it, read from a loaded scene.
struct CourseView {
    struct Ground {
        std::string name;
        Solid box;
    };
    struct Mark {
        std::string name;
        eng::Vector3 at;
    };
    struct CheckPointMark {
        std::string name;
        eng::Vector3 at;
        bool hasRespawn = false;
        eng::Vector3 respawn;
    };
    std::vector<Ground> path;  // the base camp, then the grounds in the order they are climbed
    std::vector<Solid> solids; // every solid box of the course (what the player stands on or bumps into)
    std::vector<Mark> eggs;
    std::vector<CheckPointMark> checkPoints;
    std::vector<Mark> npcs;
    std::vector<Mark> obstacles;
    bool hasGoal = false; // a finish ground's trigger that plays the ending
};

struct ClimbReport {
    std::vector<std::string> problems;
    int jumps = 0;
    float hardestShare = 0.0f; // of the player's reach, over the path's jumps
    std::string hardestJump;   // "Ground0123 -> Ground0124: gap 1.02, rise 0.61"
    float highestGround = 0.0f;

    bool Passed() const { return problems.empty(); }
};

// The room a jump from one ground to the next sweeps: the capsule's width along the line between their
// centres, from just above the lower top to the higher top plus the jump's rise and the player's height.
struct JumpLane {
    Solid lane;
    float low = 0.0f;
    float high = 0.0f;
};
JumpLane LaneOf(const Solid& from, const Solid& to, const PlayerReach& reach);
// Whether a box stands in that room.
bool Blocks(const Solid& box, const JumpLane& lane);

// Jumps may take up to this share of the player's reach.
inline constexpr float MaxShare = 0.85f;

ClimbReport CheckClimb(const CourseView& course, const PlayerReach& reach);

} // namespace coursegen
