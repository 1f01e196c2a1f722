#pragma once
// Seedable random numbers. Code takes a Random& so that tests and replays can pass their own stream;
// Random::Default() serves the rest. A seed gives the same numbers on every machine and compiler.
// Not thread-safe: one instance per thread.
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <array>
#include <cstdint>

namespace eng {

class Random {
public:
    // Seeded with DefaultSeed until Seed is called.
    Random() : Random(DefaultSeed) {}
    explicit Random(std::uint64_t seed) { Seed(seed); }

    static Random& Default();
    void Seed(std::uint64_t seed);

    // Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive], both ends reachable.
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both ends reachable.
    float Value();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Vector2 InsideUnitCircle();

    static constexpr std::uint64_t DefaultSeed = 0x636c6f7564636c6dULL;

private:
    std::uint64_t Next();
    // Uniform in [0, bound), bound > 0, without modulo bias.
    std::uint64_t Below(std::uint64_t bound);

    std::array<std::uint64_t, 4> state_{};
};

} // namespace eng
