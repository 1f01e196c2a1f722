/*
 * Checks a course in one pass over the path's neighbouring grounds, then over the eggs, NPCs,
 * obstacles, check points and development points. Each broken rule adds a line to the report and
 * the checks go on, so one run can list many problems; only a path with fewer than two grounds
 * ends it early. Jumps are measured by PlayerReach, and LaneOf and Blocks decide whether a box
 * stands in the way of one.
 */
#include "tools/coursegen/ClimbCheck.h"

#include "tools/coursegen/Course.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace coursegen {

namespace {

constexpr float RadToDeg = 57.2957795f;

// The ground of `path` that a point stands over, `low` to `high` above its top; null when none.
const Solid* GroundUnder(const std::vector<CourseView::Ground>& path, eng::Vector3 at, float margin,
                         float low, float high) {
    // Both height limits count as inside, and `low` may be negative to allow a point slightly sunk
    // into the ground. With a top at 10, limits of -0.05 and 0.5 accept heights from 9.95 to 10.5.
    // The first match is returned as a pointer into `path`, valid only while that vector is
    // unchanged.
    for (const CourseView::Ground& g : path) {
        const float above = at.y - g.box.Top();
        if (above >= low && above <= high && g.box.Covers(at.x, at.z, margin))
            return &g.box;
    }
    return nullptr;
}

// The same test over all solid boxes, for points that may rest on something other than a ground of
// the path.
const Solid* SolidUnder(const std::vector<Solid>& solids, eng::Vector3 at, float margin, float low,
                        float high) {
    for (const Solid& s : solids) {
        const float above = at.y - s.Top();
        if (above >= low && above <= high && s.Covers(at.x, at.z, margin))
            return &s;
    }
    return nullptr;
}

// The path and the solids hold separate copies of a ground, so addresses cannot tell them apart.
// The exact comparison relies on both copies carrying identical numbers; a rounded copy would
// count as another box.
bool Same(const Solid& a, const Solid& b) {
    return a.centre.x == b.centre.x && a.centre.y == b.centre.y && a.centre.z == b.centre.z &&
           a.half.x == b.half.x && a.half.y == b.half.y && a.half.z == b.half.z;
}

// A solid box other than the two grounds that stands in the jump's way.
const Solid* InTheWay(const std::vector<Solid>& solids, const Solid& from, const Solid& to,
                      const PlayerReach& reach) {
    // The lane runs from centre to centre, so without the two exclusions a higher target ground
    // would block its own jump.
    const JumpLane lane = LaneOf(from, to, reach);
    for (const Solid& s : solids)
        if (!Same(s, from) && !Same(s, to) && Blocks(s, lane))
            return &s;
    return nullptr;
}

} // namespace

// The lane is a box turned so that its z axis runs along the jump. From (0, 0) to (3, 4) in x and
// z the length is 5, the half length 2.5 and the yaw about 36.9 degrees. The 0.05 on the lower
// side keeps the lower ground's own surface out of the lane.
JumpLane LaneOf(const Solid& from, const Solid& to, const PlayerReach& reach) {
    const float r = reach.Figures().CapsuleRadius;
    const float dx = to.centre.x - from.centre.x, dz = to.centre.z - from.centre.z;
    const float len = std::sqrt(dx * dx + dz * dz);
    return {{{(from.centre.x + to.centre.x) * 0.5f, 0, (from.centre.z + to.centre.z) * 0.5f},
             {r, 1, len * 0.5f},
             std::atan2(dx, dz) * RadToDeg},
            std::min(from.Top(), to.Top()) + 0.05f,
            std::max(from.Top(), to.Top()) + reach.Apex() + reach.Figures().CapsuleHeight + 0.1f};
}

bool Blocks(const Solid& box, const JumpLane& lane) {
    if (box.Top() < lane.low || box.Bottom() > lane.high)
        return false;
    // A cheap test before the exact one. A turned box reaches at most 1.42 times its larger half
    // size from its centre, so the factor 1.5 cannot drop a box that touches the lane.
    const float reachX = lane.lane.half.z + lane.lane.half.x + std::max(box.half.x, box.half.z) * 1.5f;
    if (std::abs(box.centre.x - lane.lane.centre.x) > reachX ||
        std::abs(box.centre.z - lane.lane.centre.z) > reachX)
        return false;
    return FootprintGap(box, lane.lane) <= 0.0f;
}

ClimbReport CheckClimb(const CourseView& course, const PlayerReach& reach) {
    ClimbReport report;
    auto problem = [&](std::string text) { report.problems.push_back(std::move(text)); };
    const auto& path = course.path;
    // The calls to front() and back() below need a path that is not empty, and a single ground has
    // no jump to check.
    if (path.size() < 2) {
        problem("the course has no path of grounds");
        return report;
    }
    if (path.front().box.Top() >= GameStartHeight)
        problem(fmt::format("the base camp's top ({}) is not below the climb's start ({})",
                            path.front().box.Top(), GameStartHeight));
    if (!course.hasGoal)
        problem("the course has no goal that plays the ending (FinishGround)");
    if (path.back().box.Top() <= MaxHeight)
        problem(
            fmt::format("the finish ground's top ({}) is not above {}", path.back().box.Top(), MaxHeight));

    for (std::size_t i = 1; i < path.size(); ++i) {
        const CourseView::Ground& a = path[i - 1];
        const CourseView::Ground& b = path[i];
        const float gap = FootprintGap(a.box, b.box);
        const float rise = b.box.Top() - a.box.Top();
        const float share = reach.Share(gap, rise);
        const std::string jump = fmt::format("{} -> {}: gap {:.2f}, rise {:.2f}", a.name, b.name, gap, rise);
        ++report.jumps;
        if (share > report.hardestShare) {
            report.hardestShare = share;
            report.hardestJump = jump;
        }
        // Overlapping grounds are fine while the rise is within the step offset, since the player
        // walks up. Otherwise the share decides: 0.85 still passes, while 0.9 is reported as 90%
        // of the reach.
        if (gap <= 0.0f && rise > reach.Figures().StepOffset)
            problem(fmt::format("{}: the grounds overlap, one above the other", jump));
        else if (share > MaxShare)
            problem(fmt::format("{}: takes {:.0f}% of the player's reach (at most {:.0f}%)", jump,
                                share * 100, MaxShare * 100));
        // Tested apart from the reach, so one jump can add two problems.
        if (const Solid* s = InTheWay(course.solids, a.box, b.box, reach))
            problem(fmt::format(
                "{}: a box at ({:.1f}, {:.1f}, {:.1f}) size ({:.2f}, {:.2f}, {:.2f}) is in the way", jump,
                s->centre.x, s->centre.y, s->centre.z, s->half.x * 2, s->half.y * 2, s->half.z * 2));
        report.highestGround = std::max(report.highestGround, b.box.Top());
    }

    const float h = reach.Figures().CapsuleHeight;
    for (const CourseView::Mark& egg : course.eggs)
        if (!GroundUnder(path, egg.at, -0.3f, 0.0f, h + 0.5f))
            problem(fmt::format("egg {} at ({:.1f}, {:.1f}, {:.1f}) is over no ground of the path", egg.name,
                                egg.at.x, egg.at.y, egg.at.z));
    for (const CourseView::Mark& npc : course.npcs)
        if (!GroundUnder(path, npc.at, 0.0f, -0.05f, 0.5f))
            problem(fmt::format("NPC {} does not stand on a ground of the path", npc.name));
    for (const CourseView::Mark& o : course.obstacles)
        if (!GroundUnder(path, o.at, -1.5f, -0.5f, 0.5f))
            problem(fmt::format("obstacle {} is not beside a ground of the path", o.name));

    float lastHeight = -1e9f;
    std::vector<float> heights;
    for (const CourseView::CheckPointMark& cp : course.checkPoints) {
        if (!GroundUnder(path, cp.at, 0.0f, -0.05f, 0.5f))
            problem(fmt::format("check point {} does not stand on a ground of the path", cp.name));
        if (!cp.hasRespawn) {
            problem(fmt::format("check point {} has no respawn point", cp.name));
        } else {
            const float r = reach.Figures().CapsuleRadius;
            // The respawn pose may stand on any solid box, unlike the check point itself, which
            // needs a ground of the path.
            if (!SolidUnder(course.solids, cp.respawn, 0.3f, -0.02f, 0.3f))
                problem(fmt::format("check point {}: its respawn pose does not stand on ground", cp.name));
            // Looks for boxes between 0.05 above the feet and the head. The lower limit leaves out
            // the ground under the feet, whose top may be up to 0.02 above them by the test
            // before.
            for (const Solid& s : course.solids)
                if (s.Bottom() < cp.respawn.y + h && s.Top() > cp.respawn.y + 0.05f &&
                    FootprintGap(s, Solid{cp.respawn, {r, 1, r}, 0}) <= 0.0f)
                    problem(fmt::format("check point {}: a box stands in its respawn pose", cp.name));
        }
        heights.push_back(cp.at.y);
    }
    // Sorting puts the closest heights side by side, so comparing neighbours is enough: 20, 30,
    // 20.5 becomes 20, 20.5, 30 and the first pair is reported. The very low starting lastHeight
    // lets the first one pass.
    std::sort(heights.begin(), heights.end());
    for (float y : heights) {
        if (y - lastHeight <= 1.0f)
            problem(fmt::format("two check points at {:.2f} and {:.2f} lie within 1 unit of height",
                                lastHeight, y));
        lastHeight = y;
    }
    for (std::size_t i = 0; i < DevelopmentPoints.size(); ++i)
        if (!SolidUnder(course.solids, DevelopmentPoints[i], 0.3f, 0.0f, 1.0f))
            problem(fmt::format("development point {} is not on or just above a ground", i + 1));
    return report;
}

} // namespace coursegen
