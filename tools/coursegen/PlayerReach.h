#pragma once
// What one jump of the player reaches: a held jump at full stick, flown frame by frame as the player
// controller flies it (the standing delay, the boosts, gravity, the carried run speed plus the steering in
// the air), and whether it carries the player across a gap onto ground at a given rise.
#include "tools/coursegen/PlayerFeel.h"

#include <vector>

namespace coursegen {

class PlayerReach {
public:
    // Where a jump starts and ends, measured from the edges: the capsule's centre stands this far inside
    // the edge it leaves, and must come down at least this far beyond the edge it lands on.
    static constexpr float TakeoffInset = 0.25f;
    static constexpr float LandInset = 0.35f;

    explicit PlayerReach(const PlayerFeel& feel = Feel);

    struct Point {
        float across; // horizontal travel of the capsule's centre since the press
        float up;     // height of its feet above the ground it left
    };
    // A held jump, one point per frame after the press, until it has fallen 30 units.
    const std::vector<Point>& Path() const { return path_; }
    float Apex() const { return apex_; }

    // Whether the jump crosses `gap` (edge to edge, horizontally) and lands on ground `rise` higher
    // (negative: lower). The far side holds the capsule back while its feet are below that ground.
    bool Lands(float gap, float rise) const;
    // The widest gap that still lands at this rise; negative when none does.
    float MaxGap(float rise) const;
    // The share of the player's reach a jump takes: gap / MaxGap(rise), the rise counted too, so that a
    // jump at the top of the arc is hard even across no gap. Above 1 the jump cannot be made.
    float Share(float gap, float rise) const;

    const PlayerFeel& Figures() const { return feel_; }

private:
    PlayerFeel feel_;
    std::vector<Point> path_;
    float apex_ = 0.0f;
};

} // namespace coursegen
