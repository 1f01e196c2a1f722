#pragma once
// The course as the bot reads it from the game scene: the base camp, then the grounds in the order they
// are climbed (the map data numbers the path's grounds first, in climb order), each a box, and the check
// points with the path ground each stands on. Read once from the map records and the pools' templates,
// since the streaming shows only the grounds near the player.
#include "engine/core/Vector3.h"
#include "tools/coursegen/Solid.h"

#include <vector>

namespace eng {
class World;
}

namespace bot {

struct CourseRoute {
    struct CheckPointMark {
        eng::Vector3 at;
        int ground = -1; // index into path
    };
    std::vector<coursegen::Solid> path; // path[0] is the base camp; the last is the finish ground
    std::vector<CheckPointMark> checkPoints;

    // Empty when the scene has no map manager, pools or base camp.
    static CourseRoute Of(eng::World& world);

    // The path ground under a capsule standing with its feet at `feet`; among several the latest of the
    // path, -1 for none.
    int GroundUnder(eng::Vector3 feet) const;
};

} // namespace bot
