#pragma once
// What can throw the player off the course, as the bot sees it coming: the thorn pillars (a touch is
// lethal) and the rolling eggs, whose speed it reads from their movement between frames.
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <vector>

namespace eng {
class World;
}
class RollingEgg;

namespace bot {

class Hazards {
public:
    // Gathers the scene's pillars and the makers' eggs.
    void Read(eng::World& world);
    // Follows the eggs; once a frame.
    void Update(float dt);

    // Whether a capsule of `radius` going straight from `from` to `to` (horizontally), with its feet
    // between `low` and `high`, touches a pillar.
    bool PillarOnWay(eng::Vector3 from, eng::Vector3 to, float low, float high, float radius) const;
    // Whether a rolling egg comes near the capsule while it goes from `from` to `to` in `seconds`
    // (standing still when they are the same point).
    bool EggOnWay(eng::Vector3 from, eng::Vector3 to, float seconds, float radius) const;
    // The egg that comes soonest near a capsule standing at `at`, within `seconds`.
    struct Coming {
        bool found = false;
        eng::Vector3 at;       // where the egg is now
        eng::Vector3 velocity; // horizontal
    };
    Coming EggComing(eng::Vector3 at, float seconds, float radius) const;
    // How far from an egg's line a capsule of `radius` is safe.
    static float EggClearance(float radius);

private:
    struct Egg {
        eng::Ref<RollingEgg> egg;
        bool seen = false; // rolling in the previous frame too
        eng::Vector3 at;
        eng::Vector3 velocity;
    };
    std::vector<eng::Vector3> pillars_; // the base of each
    std::vector<Egg> eggs_;
};

} // namespace bot
