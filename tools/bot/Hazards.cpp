/*
 * Foresees contact with pillars and eggs by plain geometry, carrying each egg forward in a
 * straight line at its last measured velocity. Read fills both lists, and Update must then run
 * once a frame before the egg queries, which skip an egg until it has been seen active. Pillars
 * are kept as fixed points, so their query needs only Read.
 */
#include "tools/bot/Hazards.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/map/RollingEgg.h"
#include "game/map/RollingEggMaker.h"
#include "game/map/ThornPillar.h"

#include <algorithm>
#include <cmath>

namespace bot {

namespace {

// The pillar's trigger: a capsule of this radius, this tall above its base.
constexpr float PillarRadius = 0.9f;
constexpr float PillarHeight = 4.0f;
// A rolling egg at its largest.
constexpr float EggRadius = 0.9f;

float FlatDistance(eng::Vector3 a, eng::Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The horizontal distance from `p` to the segment from `a` to `b`.
float SegmentDistance(eng::Vector3 p, eng::Vector3 a, eng::Vector3 b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float l2 = dx * dx + dz * dz;
    // The nearest point is clamped to the segment's ends, and a segment of almost no length counts
    // as its start point. From (0,0) to (4,0) with p at (6,3), t is 24/16, clamped to 1, so the
    // distance is measured from (4,0).
    const float t = l2 > 1e-8f ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / l2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(a.x + dx * t - p.x, a.z + dz * t - p.z);
}

} // namespace

void Hazards::Read(eng::World& world) {
    pillars_.clear();
    eggs_.clear();
    for (const ThornPillar* pillar : world.FindObjectsOfType<ThornPillar>())
        pillars_.push_back(pillar->GetTransform().Position());
    for (const RollingEggMaker* maker : world.FindObjectsOfType<RollingEggMaker>())
        for (const eng::Ref<RollingEgg>& egg : maker->EggList)
            if (egg.IsSet())
                eggs_.push_back({egg, false, {}, {}});
}

void Hazards::Update(float dt) {
    for (Egg& e : eggs_) {
        const RollingEgg* egg = e.egg.Get();
        if (!egg || !egg->GetGameObject().ActiveInHierarchy()) {
            // Forgetting an inactive egg keeps its next appearance elsewhere from being read as
            // one huge movement.
            e.seen = false;
            continue;
        }
        const eng::Vector3 at = egg->GetTransform().Position();
        // Uses the previous position, so it must come before e.at is overwritten. A move of 0.1 in
        // 0.02 s gives 5 per second; a first sighting or a zero dt gives zero.
        e.velocity = e.seen && dt > 0.0f ? (at - e.at) * (1.0f / dt) : eng::Vector3::Zero();
        e.at = at;
        e.seen = true;
    }
}

bool Hazards::PillarOnWay(eng::Vector3 from, eng::Vector3 to, float low, float high, float radius) const {
    for (const eng::Vector3& p : pillars_)
        if (high > p.y - 0.2f && low < p.y + PillarHeight &&
            SegmentDistance(p, from, to) < PillarRadius + radius + 0.35f)
            return true;
    return false;
}

bool Hazards::EggOnWay(eng::Vector3 from, eng::Vector3 to, float seconds, float radius) const {
    for (const Egg& e : eggs_) {
        // The cutoffs use the egg's present position, not where it will be.
        if (!e.seen || std::abs(e.at.y - from.y) > 12.0f || FlatDistance(e.at, from) > 30.0f)
            continue;
        for (int k = 0; k <= 16; ++k) {
            const float t = seconds * static_cast<float>(k) / 16.0f;
            // With zero seconds every sample falls on the start, and the test avoids dividing zero
            // by zero.
            const float share = seconds > 0.0f ? t / seconds : 0.0f;
            const eng::Vector3 me = from + (to - from) * share;
            const eng::Vector3 egg = e.at + e.velocity * t;
            // The height band is centered 0.8 above the feet, so an egg from 1.4 below them to 3.0
            // above them counts.
            if (std::abs(egg.y - me.y - 0.8f) < 2.2f && FlatDistance(egg, me) < EggClearance(radius))
                return true;
        }
    }
    return false;
}

float Hazards::EggClearance(float radius) {
    // For a radius of 0.3 this is 0.9 + 0.3 + 0.5 = 1.7.
    return EggRadius + radius + 0.5f;
}

Hazards::Coming Hazards::EggComing(eng::Vector3 at, float seconds, float radius) const {
    Coming found;
    // Later than the last sample can be, so the first hit is accepted.
    float soonest = seconds + 1.0f;
    for (const Egg& e : eggs_) {
        if (!e.seen || std::abs(e.at.y - at.y) > 12.0f || FlatDistance(e.at, at) > 30.0f)
            continue;
        for (int k = 0; k <= 16; ++k) {
            const float t = seconds * static_cast<float>(k) / 16.0f;
            const eng::Vector3 egg = e.at + e.velocity * t;
            if (std::abs(egg.y - at.y - 0.8f) < 2.2f && FlatDistance(egg, at) < EggClearance(radius)) {
                if (t < soonest) {
                    soonest = t;
                    // Reports where the egg is now, not the predicted meeting point, and drops the
                    // vertical speed that the prediction used.
                    found = {true, e.at, {e.velocity.x, 0.0f, e.velocity.z}};
                }
                // Samples run forward in time, so an egg's first hit is its soonest.
                break;
            }
        }
    }
    return found;
}

} // namespace bot
