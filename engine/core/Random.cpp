#include "engine/core/Random.h"

#include <cmath>
#include <limits>

namespace eng {
namespace {

// Spreads a seed over the generator's state (SplitMix64), so that nearby seeds give unrelated streams and
// no seed gives the all-zero state.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Each product and sum is its own statement so that no compiler fuses them into one rounding (contracted
// multiply-add), which would change the results between machines.
float SqrLength(Vector3 v) {
    const float xx = v.x * v.x;
    const float yy = v.y * v.y;
    const float zz = v.z * v.z;
    const float xy = xx + yy;
    return xy + zz;
}

constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace

Random& Random::Default() {
    static Random instance;
    return instance;
}

void Random::Seed(std::uint64_t seed) {
    for (std::uint64_t& word : state_)
        word = SplitMix(seed);
}

// xoshiro256**: small state, fast, and good enough for gameplay.
std::uint64_t Random::Next() {
    const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

std::uint64_t Random::Below(std::uint64_t bound) {
    // Draws at or above the largest multiple of bound are redrawn.
    const std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % bound;
    std::uint64_t draw = Next();
    while (draw >= limit)
        draw = Next();
    return draw % bound;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(span)));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1: every step of a float mantissa, with 0 and 1 both reachable.
    constexpr float steps = 16777215.0f;
    return static_cast<float>(Next() >> 40) / steps;
}

// Separate statements for the reason given at SqrLength.
float Random::Range(float minInclusive, float maxInclusive) {
    const float span = maxInclusive - minInclusive;
    const float offset = span * Value();
    const float value = minInclusive + offset;
    return minInclusive <= maxInclusive ? Mathf::Clamp(value, minInclusive, maxInclusive)
                                        : Mathf::Clamp(value, maxInclusive, minInclusive);
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (SqrLength(v) <= 1.0f)
            return v;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        const Vector3 v = InsideUnitSphere();
        const float sqrLength = SqrLength(v);
        // Points near the centre have too few bits of direction left.
        if (sqrLength >= 1e-4f) {
            const float length = std::sqrt(sqrLength);
            return {v.x / length, v.y / length, v.z / length};
        }
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const Vector2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (SqrLength(v) <= 1.0f)
            return v;
    }
}

} // namespace eng
