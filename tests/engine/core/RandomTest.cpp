/*
 * Exercises the seeded generator behind Random. Most tests seed an instance explicitly, so their
 * pass or fail does not vary between runs even where the check is statistical. The tests cover
 * repeatability of the stream, the bounds and evenness of integer ranges, the closed ends of float
 * ranges, and the distribution of points in and on unit shapes. Several depend on exactly which
 * draw comes at which position, so adding, removing or reordering a draw before a check changes
 * what that check sees.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace eng {
namespace {

// Mixes every kind of draw in one sequence, so two streams match only if each kind also consumes
// the generator equally. One round adds six floats, so a count of 50 gives 300 values. Integers
// below 1000 convert to float exactly, which keeps the later vector comparison strict.
std::vector<float> Draws(Random& random, int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(static_cast<float>(random.Range(0, 1000)));
        values.push_back(random.Value());
        values.push_back(random.Range(-5.0f, 5.0f));
        values.push_back(random.InsideUnitSphere().x);
        values.push_back(random.OnUnitSphere().y);
        values.push_back(random.InsideUnitCircle().x);
    }
    return values;
}

TEST(Random, ASeedGivesTheSameStreamEveryTime) {
    Random a(1234);
    Random b(1234);
    const std::vector<float> first = Draws(a, 50);
    EXPECT_EQ(first, Draws(b, 50));
    // By now a has moved 50 rounds on, so equality below requires Seed to rewind the whole state,
    // not just influence later draws.
    a.Seed(1234);
    EXPECT_EQ(Draws(a, 50), first);
    Random other(1235);
    EXPECT_NE(Draws(other, 50), first);
    Random unseeded;
    Random defaultSeed(Random::DefaultSeed);
    EXPECT_EQ(Draws(unseeded, 20), Draws(defaultSeed, 20));
}

// Pinned so that a change of generator or of the range mapping shows up: saves and replays depend on it.
TEST(Random, StreamsMatchTheRecordedValues) {
    Random a(42);
    for (int expected : {558742, 543102, 559009, 124193, 317476})
        EXPECT_EQ(a.Range(0, 1000000), expected);
    // A span that starts below zero checks the offset as well as the scaling: the results lie in
    // -50 to 49.
    Random b(7);
    for (int expected : {44, 24, -12, 14, 14, -29, -34, 46})
        EXPECT_EQ(b.Range(-50, 50), expected);
}

TEST(Random, IntRangeIsHalfOpenAndReachesBothEnds) {
    struct Case {
        int min, max;
    };
    // The widest case has 100 values and 5000 draws, about 50 hits per value, so a count of zero
    // points to an unreachable value rather than bad luck. Case{5, 6} can yield only 5.
    Random random(99);
    for (auto c : {Case{0, 2}, Case{-3, 3}, Case{5, 6}, Case{-10, -7}, Case{0, 100}}) {
        std::vector<int> seen(static_cast<std::size_t>(c.max - c.min), 0);
        for (int i = 0; i < 5000; ++i) {
            const int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min) << c.min << ".." << c.max;
            ASSERT_LT(value, c.max) << c.min << ".." << c.max;
            // Shifting by min turns a value into an index: for -10..-7, -10 lands in 0 and -8 in
            // 2. The two ASSERT checks above must come first, since an out-of-range value would
            // index outside the vector.
            ++seen[static_cast<std::size_t>(value - c.min)];
        }
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_GT(seen[i], 0) << "value " << c.min + static_cast<int>(i) << " never drawn";
    }
}

TEST(Random, IntRangeIsEven) {
    Random random(5);
    std::array<int, 10> counts{};
    for (int i = 0; i < 20000; ++i)
        ++counts[static_cast<std::size_t>(random.Range(0, 10))];
    // With 20000 draws over 10 values, each is expected 2000 times. The limits allow 10 percent
    // either way, more than four standard deviations (about 42 each).
    for (int count : counts) {
        EXPECT_GT(count, 1800);
        EXPECT_LT(count, 2200);
    }
}

// The distance from min to max is 4294967295, which does not fit in an int, so the range mapping
// cannot compute it in signed arithmetic. Seeing both signs in 100 draws shows the span has not
// collapsed to one half.
TEST(Random, IntRangeCoversTheWholeIntSpan) {
    constexpr int min = std::numeric_limits<int>::min();
    constexpr int max = std::numeric_limits<int>::max();
    Random random(3);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 100; ++i) {
        const int value = random.Range(min, max);
        EXPECT_LT(value, max);
        negative = negative || value < 0;
        positive = positive || value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

// An empty or reversed integer range is not an error and its bounds are not swapped: Case{5, 3}
// returns 5, although 5 is the larger bound.
TEST(Random, IntRangeWithMaxNotAboveMinGivesMin) {
    struct Case {
        int min, max;
    };
    Random random(11);
    for (auto c : {Case{5, 5}, Case{5, 3}, Case{-1, -10}, Case{std::numeric_limits<int>::max(), 0}})
        EXPECT_EQ(random.Range(c.min, c.max), c.min) << c.min << ".." << c.max;
}

TEST(Random, FloatRangeIsInclusive) {
    struct Case {
        float min, max;
    };
    Random random(21);
    // Unlike the integer overload, a reversed pair such as {3, 2} still spans the values between
    // its bounds, hence the fmin and fmax. Near 1e8 neighbouring floats are 8 apart, so that case
    // has just two representable results, 100000000 and 100000008, and rounding must not step past
    // the upper one.
    for (auto c : {Case{2, 3}, Case{-1, 1}, Case{3, 2}, Case{1e8f, 1.0000001e8f}, Case{-0.5f, -0.25f}}) {
        const float low = std::fmin(c.min, c.max);
        const float high = std::fmax(c.min, c.max);
        for (int i = 0; i < 2000; ++i) {
            const float value = random.Range(c.min, c.max);
            ASSERT_GE(value, low) << c.min << ".." << c.max;
            ASSERT_LE(value, high) << c.min << ".." << c.max;
        }
    }
    EXPECT_EQ(random.Range(4.5f, 4.5f), 4.5f);
}

// Seed 634 draws its first all-ones 24 bits at 348431 and its first all-zero ones at 510386 (worked out
// with an independent model of the generator), so both ends of [0, 1] are reachable.
TEST(Random, ValueReachesBothEndsOfTheUnitInterval) {
    constexpr int firstOne = 348431;
    constexpr int firstZero = 510386;
    Random random(634);
    // Indices count from zero, so the loop makes 510386 draws and the next call is the one
    // expected to give 0. Apart from the draw at firstOne, each must be strictly inside the
    // interval.
    for (int i = 0; i < firstZero; ++i) {
        const float value = random.Value();
        if (i == firstOne)
            EXPECT_EQ(value, 1.0f);
        else
            ASSERT_TRUE(value > 0.0f && value < 1.0f) << "draw " << i << ": " << value;
    }
    EXPECT_EQ(random.Value(), 0.0f);

    // Replays the same seed through the float range. This works only while Range uses one draw per
    // call, as Value does: after 348431 skipped calls, the next maps 1 to 2 + 1 * (3 - 2) = 3.
    Random scaled(634);
    for (int i = 0; i < firstOne; ++i)
        (void)scaled.Range(2.0f, 3.0f);
    EXPECT_EQ(scaled.Range(2.0f, 3.0f), 3.0f);
}

TEST(Random, PointsInAndOnTheUnitShapes) {
    Random random(8);
    constexpr int count = 20000;
    float sphereRadius = 0;
    float circleRadius = 0;
    Vector3 surfaceSum;
    for (int i = 0; i < count; ++i) {
        const Vector3 inside = random.InsideUnitSphere();
        ASSERT_LE(inside.SqrMagnitude(), 1.0f) << inside;
        sphereRadius += inside.Magnitude();

        const Vector3 surface = random.OnUnitSphere();
        ASSERT_NEAR(surface.Magnitude(), 1.0f, 1e-6f) << surface;
        surfaceSum += surface;

        const Vector2 disc = random.InsideUnitCircle();
        ASSERT_LE(disc.SqrMagnitude(), 1.0f) << disc;
        circleRadius += disc.Magnitude();
    }
    // Uniform over the volume or area: the mean radius is 3/4 in a ball and 2/3 in a disc.
    EXPECT_NEAR(sphereRadius / count, 0.75f, 0.01f);
    EXPECT_NEAR(circleRadius / count, 2.0f / 3.0f, 0.01f);
    // Evenly spread directions cancel out, so the mean surface vector must be close to zero; a
    // bias towards any side would lengthen it.
    EXPECT_LT((surfaceSum / count).Magnitude(), 0.02f);
}

TEST(Random, DefaultIsOneSeedableInstance) {
    Random& shared = Random::Default();
    EXPECT_EQ(&shared, &Random::Default());
    // Reseeding changes state shared by everything that uses Default, and the test does not
    // restore it. Matching a private instance draw for draw requires that nothing else draws from
    // the shared one during the loop.
    shared.Seed(77);
    Random copy(77);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Random::Default().Range(0, 1 << 30), copy.Range(0, 1 << 30));
}

} // namespace
} // namespace eng
