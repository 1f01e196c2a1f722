#include "engine/core/Random.h"
#include "tools/coursegen/ClimbCheck.h"
#include "tools/coursegen/Course.h"
#include "tools/coursegen/CourseTemplates.h"
#include "tools/coursegen/PlayerReach.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace coursegen {

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float RadToDeg = 180.0f / Pi;
// The generator keeps every jump within this share of the player's reach; the checker allows more.
constexpr float TargetShare = 0.72f;
// A ground within this distance of another, sideways, keeps this height apart from it (head room).
constexpr float NearSideways = 1.2f;
constexpr float MinHeadRoom = 5.2f;
constexpr float CircleRadius = 9.0f;
constexpr eng::Vector3 BaseCampTop{-120.0f, 14.0f, -40.0f};
constexpr eng::Vector3 FinishTop{-585.0f, 1297.0f, -150.0f};
// Check points of rest grounds keep this far apart in height.
constexpr float CheckPointSpacing = 10.0f;
// An egg unit stands this high above the ground it is over.
constexpr float EggAbove = 0.6f;
// Development points stand this little above the ground under them.
constexpr float PointAboveGround = 0.25f;

Zone ZoneAt(float y) {
    return y < 420.0f ? Zone::Meadow : (y < 860.0f ? Zone::Rock : Zone::Sky);
}

float WrapAngle(float a) {
    while (a > Pi)
        a -= 2 * Pi;
    while (a < -Pi)
        a += 2 * Pi;
    return a;
}

Solid BoxOf(int templ, eng::Vector3 top, float yaw) {
    const eng::Vector3 size = Templates()[static_cast<std::size_t>(templ)].size;
    return {{top.x, top.y - size.y * 0.5f, top.z}, size * 0.5f, yaw};
}

class Builder {
public:
    explicit Builder(std::uint64_t seed) : rng_(seed) {
        for (int i = 0; i < static_cast<int>(Templates().size()); ++i) {
            const CourseTemplate& t = Templates()[static_cast<std::size_t>(i)];
            if (t.kind == Kind::Ground)
                grounds_[static_cast<int>(t.zone)].push_back(i);
            else if (t.kind == Kind::Rest)
                rests_[static_cast<int>(t.zone)] = i;
            else if (t.kind == Kind::Decoration)
                decorations_[static_cast<int>(t.zone)].push_back(i);
        }
        levelGap_ = reach_.MaxGap(0.0f);
        // The player's height and highest jump under a ground, and a little for what hangs beneath it.
        headRoom_ = std::max(MinHeadRoom, reach_.Figures().CapsuleHeight + reach_.Apex() + 1.0f);
        // The highest rise the generator asks for: a short gap at it still keeps within the target share.
        for (float r = 0.0f; r < 6.0f; r += 0.02f)
            if (reach_.Share(0.12f * levelGap_, r) <= TargetShare)
                maxRise_ = r;
    }

    Course Build() {
        course_.baseCamp = BaseCampTop;
        Solid camp{
            {BaseCampTop.x, BaseCampTop.y - BaseCampSize.y * 0.5f, BaseCampTop.z}, BaseCampSize * 0.5f, 0};
        solids_.push_back(camp);
        curBox_ = camp;
        curTop_ = BaseCampTop;
        heading_ = std::atan2(DevelopmentPoints[0].x - BaseCampTop.x, DevelopmentPoints[0].z - BaseCampTop.z);
        nextRest_ = rng_.Range(30, 46);
        for (std::size_t i = 0; i < DevelopmentPoints.size(); ++i) {
            const eng::Vector3 p = DevelopmentPoints[i];
            const eng::Vector3 top{p.x, p.y - PointAboveGround, p.z};
            ClimbTo(rests_[static_cast<int>(ZoneAt(top.y))], top, 0.0f);
            pointRests_.push_back(course_.path.size() - 1);
        }
        ClimbTo(TemplateIndex("FinishGround"), FinishTop, 0.0f);
        Furnish();
        return std::move(course_);
    }

private:
    int PickGround(float y) {
        const auto& list = grounds_[static_cast<int>(ZoneAt(y))];
        return list[static_cast<std::size_t>(rng_.Range(0, static_cast<int>(list.size())))];
    }

    // Whether a new ground comes too close to one placed before (the current one and the target aside).
    bool Conflicts(const Solid& s, std::size_t current, std::size_t target) const {
        for (std::size_t i = 0; i < solids_.size(); ++i) {
            if (i == current || i == target)
                continue;
            const Solid& e = solids_[i];
            if (std::abs(e.Top() - s.Top()) < headRoom_ && FootprintGap(e, s) < NearSideways)
                return true;
        }
        return false;
    }

    // Whether the jump to a new ground would pass a ground placed before, or the new ground would stand
    // in the way of a jump laid before.
    bool LaneBlocked(const Solid& from, const Solid& to, std::size_t target) const {
        const JumpLane lane = LaneOf(from, to, reach_);
        for (std::size_t i = 0; i < solids_.size(); ++i)
            if (i != current_ && i != target && Blocks(solids_[i], lane))
                return true;
        for (const JumpLane& earlier : lanes_)
            if (Blocks(to, earlier))
                return true;
        return false;
    }

    void Append(int templ, eng::Vector3 top, float yaw) {
        if (!course_.path.empty() || !solids_.empty())
            lanes_.push_back(LaneOf(curBox_, BoxOf(templ, top, yaw), reach_));
        course_.path.push_back({templ, top, yaw});
        curBox_ = BoxOf(templ, top, yaw);
        curTop_ = top;
        solids_.push_back(curBox_);
        current_ = solids_.size() - 1;
    }

    // Lays grounds from the current one until the target ground can be jumped to, then places it.
    void ClimbTo(int targetTempl, eng::Vector3 targetTop, float targetYaw) {
        const Solid target = BoxOf(targetTempl, targetTop, targetYaw);
        // Registered first so that the way there keeps clear of it.
        solids_.push_back(target);
        const std::size_t targetSlot = solids_.size() - 1;
        bool circling = false;
        float side = 1.0f;
        for (int guard = 0; guard < 4000; ++guard) {
            const float gap = FootprintGap(curBox_, target);
            const float toRise = target.Top() - curBox_.Top();
            if (gap < 0.55f * levelGap_ && reach_.Share(gap, toRise) <= TargetShare) {
                solids_.erase(solids_.begin() + static_cast<std::ptrdiff_t>(targetSlot));
                Append(targetTempl, targetTop, targetYaw);
                return;
            }
            const float dx = targetTop.x - curTop_.x, dz = targetTop.z - curTop_.z;
            const float dist = std::sqrt(dx * dx + dz * dz);
            const float steps = std::max(1.0f, (dist - 4.0f) / (2.8f + 0.26f * levelGap_));
            const float perStep = toRise / steps;
            if (!circling && perStep > 0.62f * maxRise_) {
                circling = true;
                // Turn toward the side the target lies on, so that the loops stay near it.
                const float cross = std::sin(heading_) * dz - std::cos(heading_) * dx;
                side = cross < 0 ? 1.0f : -1.0f;
            } else if (circling && perStep < 0.42f * maxRise_) {
                circling = false;
            }
            float rise;
            if (circling) {
                rise = rng_.Range(0.5f, 0.85f) * maxRise_;
            } else {
                rise = std::clamp(perStep + rng_.Range(-0.12f, 0.12f), -0.8f, 0.8f * maxRise_);
                if (dist < 12.0f)
                    rise = std::min(rise, std::max(toRise, 0.0f));
            }
            const int templ = (++sinceRest_ >= nextRest_) ? rests_[static_cast<int>(ZoneAt(curTop_.y + rise))]
                                                          : PickGround(curTop_.y + rise);
            if (circling) {
                heading_ += side * (2.8f + 0.26f * levelGap_) / CircleRadius;
            } else {
                wobble_ = std::clamp(wobble_ + rng_.Range(-0.18f, 0.18f), -0.55f, 0.55f);
                const float want = std::atan2(dx, dz) + (dist > 25.0f ? wobble_ : 0.0f);
                heading_ += std::clamp(WrapAngle(want - heading_), -0.5f, 0.5f);
            }
            Step(templ, rise, targetSlot);
            if (Templates()[static_cast<std::size_t>(templ)].kind == Kind::Rest) {
                sinceRest_ = 0;
                nextRest_ = rng_.Range(30, 46);
            }
        }
        throw std::runtime_error("coursegen: the path does not reach its target");
    }

    void Step(int templ, float rise, std::size_t targetSlot) {
        static constexpr float turns[] = {0.0f,  0.3f, -0.3f, 0.6f, -0.6f, 0.9f,
                                          -0.9f, 1.2f, -1.2f, 1.6f, -1.6f};
        const float yawJitter = rng_.Range(-12.0f, 12.0f);
        const float wantedGap = rng_.Range(0.12f, 0.4f) * levelGap_;
        Placement best{};
        bool found = false;
        for (float turn : turns) {
            const float h = heading_ + turn;
            const float ux = std::sin(h), uz = std::cos(h);
            float yaw = std::fmod(h * RadToDeg + yawJitter, 360.0f);
            if (yaw < 0.0f)
                yaw += 360.0f;
            float g = wantedGap;
            for (int shrink = 0; shrink < 6; ++shrink, g *= 0.75f) {
                Solid probe = BoxOf(templ, {0, 0, 0}, yaw);
                const float d = curBox_.ExtentAlong(ux, uz) + g + probe.ExtentAlong(ux, uz);
                const eng::Vector3 top{curTop_.x + ux * d, curTop_.y + rise, curTop_.z + uz * d};
                const Solid box = BoxOf(templ, top, yaw);
                const float actual = FootprintGap(curBox_, box);
                if (actual < 0.2f)
                    break;
                if (reach_.Share(actual, rise) > TargetShare)
                    continue;
                if (!found) {
                    best = {templ, top, yaw};
                    found = true;
                }
                // The current ground may lie close, and so may the target, as long as it is not over or
                // under the new ground.
                bool clash = Conflicts(box, current_, targetSlot) || LaneBlocked(curBox_, box, targetSlot);
                if (!clash) {
                    const Solid& t = solids_[targetSlot];
                    clash = std::abs(t.Top() - box.Top()) < headRoom_ && FootprintGap(t, box) < 0.3f;
                }
                if (!clash) {
                    heading_ = h;
                    Append(templ, top, yaw);
                    return;
                }
                break;
            }
        }
        if (!found)
            throw std::runtime_error("coursegen: no ground fits the jump");
        Append(best.templ, best.position, best.yaw);
    }

    eng::Vector3 Local(const Placement& p, float x, float z, float up = 0.0f) const {
        const float a = p.yaw / RadToDeg;
        return {p.position.x + std::cos(a) * x + std::sin(a) * z, p.position.y + up,
                p.position.z - std::sin(a) * x + std::cos(a) * z};
    }

    // The corners of a rest ground, the one farthest from the line the player walks across it first.
    std::vector<eng::Vector3> CornersAwayFromTheWay(std::size_t i) {
        const Placement& p = course_.path[i];
        const eng::Vector3 from = i > 0 ? course_.path[i - 1].position : course_.baseCamp;
        const eng::Vector3 to = i + 1 < course_.path.size() ? course_.path[i + 1].position : p.position;
        std::vector<std::pair<float, eng::Vector3>> corners;
        for (int k = 0; k < 4; ++k) {
            const eng::Vector3 c = Local(p, (k % 2 ? 2.25f : -2.25f), (k / 2 ? 2.25f : -2.25f));
            const float d = std::min(LineDistance(c, from, p.position), LineDistance(c, p.position, to));
            corners.emplace_back(-d, c);
        }
        std::stable_sort(corners.begin(), corners.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<eng::Vector3> out;
        for (const auto& c : corners)
            out.push_back(c.second);
        return out;
    }

    static float LineDistance(eng::Vector3 p, eng::Vector3 a, eng::Vector3 b) {
        const float dx = b.x - a.x, dz = b.z - a.z, len2 = dx * dx + dz * dz;
        float t = len2 > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / len2 : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        const float ex = a.x + t * dx - p.x, ez = a.z + t * dz - p.z;
        return std::sqrt(ex * ex + ez * ez);
    }

    int Decoration(float y) {
        const auto& list = decorations_[static_cast<int>(ZoneAt(y))];
        return list[static_cast<std::size_t>(rng_.Range(0, static_cast<int>(list.size())))];
    }

    void Furnish() {
        const int egg = TemplateIndex("EggCoin");
        const int checkPoint = TemplateIndex("CheckPoint");
        int untilRun = rng_.Range(4, 9);
        int runLeft = 0;
        int restCount = 0;
        for (std::size_t i = 0; i + 1 < course_.path.size(); ++i) {
            const Placement& p = course_.path[i];
            const Kind kind = Templates()[static_cast<std::size_t>(p.templ)].kind;
            if (kind == Kind::Ground) {
                if (runLeft > 0) {
                    course_.eggs.push_back({egg, {p.position.x, p.position.y + EggAbove, p.position.z}, 0});
                    --runLeft;
                } else if (--untilRun <= 0) {
                    runLeft = rng_.Range(3, 7);
                    untilRun = rng_.Range(6, 14);
                }
                if (rng_.Range(0, 100) < 14) {
                    const float half = Templates()[static_cast<std::size_t>(p.templ)].size.x * 0.5f - 0.45f;
                    const float sx = rng_.Range(0, 2) ? 1.0f : -1.0f;
                    course_.decorations.push_back({Decoration(p.position.y),
                                                   Local(p, sx * half, rng_.Range(-0.3f, 0.3f)),
                                                   rng_.Range(0.0f, 360.0f)});
                }
                continue;
            }
            // A rest ground: a check point at its middle on every other one and on the development
            // points' grounds, a thorn pillar in a corner or rolling eggs across it on the others.
            const bool point = std::find(pointRests_.begin(), pointRests_.end(), i) != pointRests_.end();
            std::vector<eng::Vector3> corners = CornersAwayFromTheWay(i);
            const int role = point ? 0 : (restCount++ % 4);
            if (role == 0 || role == 2) {
                // Turned toward the way on, so that a run resumed here faces the next ground.
                const eng::Vector3 next = course_.path[i + 1].position;
                const float onward = std::atan2(next.x - p.position.x, next.z - p.position.z) * RadToDeg;
                course_.checkPoints.push_back({checkPoint, p.position, onward});
            }
            std::size_t used = 0;
            if (point) {
                for (const Offer& offer : Offers)
                    if (pointRests_[static_cast<std::size_t>(offer.nearPoint)] == i) {
                        const eng::Vector3 c = corners[used++];
                        const float face = std::atan2(p.position.x - c.x, p.position.z - c.z) * RadToDeg;
                        course_.npcs.push_back({offer.templ, c, face});
                    }
            } else if (role == 1) {
                course_.thornPillars.push_back({ThornPillarPath, corners[used++], 0});
            } else if (role == 3) {
                const eng::Vector3 from = course_.path[i - 1].position, to = course_.path[i + 1].position;
                float ux = to.x - from.x, uz = to.z - from.z;
                const float len = std::max(1e-3f, std::sqrt(ux * ux + uz * uz));
                ux /= len;
                uz /= len;
                // The eggs roll across the ground, square to the way over it, from a nest beside it.
                const float px = uz, pz = -ux;
                const float out = Templates()[static_cast<std::size_t>(p.templ)].size.x * 0.5f + 1.0f;
                course_.eggMakers.push_back({RollingEggMakerPath,
                                             {p.position.x - px * out, p.position.y, p.position.z - pz * out},
                                             std::atan2(px, pz) * RadToDeg});
            }
            if (role != 3)
                for (int k = 0; k < 4; ++k) {
                    const float a = static_cast<float>(k) * Pi / 2 + Pi / 4;
                    course_.eggs.push_back(
                        {egg, Local(p, std::cos(a) * 1.6f, std::sin(a) * 1.6f, EggAbove), 0});
                }
            const int decor = rng_.Range(1, 3);
            for (int d = 0; d < decor && used < corners.size(); ++d)
                course_.decorations.push_back(
                    {Decoration(p.position.y), corners[used++], rng_.Range(0.0f, 360.0f)});
        }
        SpaceCheckPoints();
        AddClouds();
    }

    // Cloud banks at every height around the course, clear of its grounds.
    void AddClouds() {
        for (int made = 0, tries = 0; made < 70 && tries < 2000; ++tries) {
            const std::size_t i =
                static_cast<std::size_t>(rng_.Range(0, static_cast<int>(course_.path.size())));
            const eng::Vector3 near = course_.path[i].position;
            const float a = rng_.Range(0.0f, 2 * Pi), d = rng_.Range(30.0f, 70.0f);
            const eng::Vector3 at{near.x + std::sin(a) * d, near.y + rng_.Range(-25.0f, 5.0f),
                                  near.z + std::cos(a) * d};
            const bool clear =
                std::none_of(course_.path.begin(), course_.path.end(), [&](const Placement& p) {
                    const float dx = p.position.x - at.x, dy = p.position.y - at.y, dz = p.position.z - at.z;
                    return dx * dx + dz * dz < 22.0f * 22.0f && std::abs(dy) < 14.0f;
                });
            if (!clear)
                continue;
            course_.scenery.push_back({CloudBankPath, at, rng_.Range(0.0f, 360.0f)});
            ++made;
        }
    }

    // A check point close in height to another one saves nothing new: those of the development points
    // stay, the others keep CheckPointSpacing apart from every one kept.
    void SpaceCheckPoints() {
        std::vector<float> kept;
        for (std::size_t i : pointRests_)
            kept.push_back(course_.path[i].position.y);
        std::vector<Placement> spaced;
        for (const Placement& cp : course_.checkPoints) {
            const float y = cp.position.y;
            const bool point = std::any_of(pointRests_.begin(), pointRests_.end(),
                                           [&](std::size_t i) { return course_.path[i].position.y == y; });
            const bool near = std::any_of(kept.begin(), kept.end(),
                                          [&](float k) { return std::abs(k - y) < CheckPointSpacing; });
            if (point || !near) {
                spaced.push_back(cp);
                if (!point)
                    kept.push_back(y);
            }
        }
        course_.checkPoints = std::move(spaced);
    }

    eng::Random rng_;
    PlayerReach reach_;
    Course course_;
    std::vector<Solid> solids_;
    std::vector<JumpLane> lanes_; // of the jumps laid so far
    std::size_t current_ = 0;     // the current ground's place in solids_
    std::vector<std::size_t> pointRests_;
    std::vector<int> grounds_[3];
    std::vector<int> decorations_[3];
    int rests_[3] = {0, 0, 0};
    Solid curBox_;
    eng::Vector3 curTop_;
    float heading_ = 0.0f;
    float wobble_ = 0.0f;
    float maxRise_ = 0.5f;
    float levelGap_ = 1.0f; // the widest gap the player clears on the level
    float headRoom_ = MinHeadRoom;
    int sinceRest_ = 0;
    int nextRest_ = 40;
};

} // namespace

Solid Placement::Box() const {
    return BoxOf(templ, position, yaw);
}

Course Generate(std::uint64_t seed) {
    return Builder(seed).Build();
}

} // namespace coursegen
