/*
 * Checks the easing functions as curves from 0 to 1: exact ends for the whole enumeration,
 * symmetry within each family, a few values worked out by hand, and the overshoot that some curves
 * need. The family test relies on the order of the enumeration.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <limits>

namespace eng {
namespace {

// The loops run up to this count, so an ease added before Count is covered by the end point test
// without further work.
constexpr int EaseCount = static_cast<int>(Ease::Count);

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < EaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        // Compared exactly, since an ease that ended at 0.9999 would leave a tween short of its
        // end value.
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f) << i;
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f) << i;
        // Outside the cycle the ends hold.
        EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f) << i;
        EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.0f) << i;
    }
}

// Code may still hand the table any number (a cast, a content call); it never indexes past it.
TEST(Easing, ValuesOutsideTheEnumerationEaseLinearly) {
    // -1 and EaseCount are the nearest values outside the table; the extremes would show an index
    // computed from them.
    for (const int i : {std::numeric_limits<int>::min(), -1, EaseCount, std::numeric_limits<int>::max()})
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(i), 0.25f), 0.25f) << i;
}

TEST(Easing, OutFormsMirrorInFormsAndInOutFormsMeetAtTheMiddle) {
    // The enumeration lists each family as In, Out, InOut after Linear.
    for (int in = static_cast<int>(Ease::InSine); in < EaseCount; in += 3) {
        const auto inEase = static_cast<Ease>(in);
        const auto outEase = static_cast<Ease>(in + 1);
        const auto inOutEase = static_cast<Ease>(in + 2);
        for (float t : {0.1f, 0.3f, 0.7f, 0.9f})
            EXPECT_NEAR(Easing::Evaluate(outEase, t), 1.0f - Easing::Evaluate(inEase, 1.0f - t), 1e-5f)
                << in << " at " << t;
        EXPECT_NEAR(Easing::Evaluate(inOutEase, 0.5f), 0.5f, 1e-5f) << in;
    }
}

TEST(Easing, KnownValues) {
    struct Case {
        Ease ease;
        float t, value;
    };
    // The less obvious values: InSine is 1 - cos(45 degrees), InExpo is 2 to the power -5, InCirc
    // is 1 - sqrt(1 - 0.36) = 0.2, and OutBounce first touches the end at 1 / 2.75.
    for (auto c : {Case{Ease::Linear, 0.3f, 0.3f}, Case{Ease::InQuad, 0.5f, 0.25f},
                   Case{Ease::OutQuad, 0.5f, 0.75f}, Case{Ease::InOutQuad, 0.25f, 0.125f},
                   Case{Ease::InCubic, 0.5f, 0.125f}, Case{Ease::InQuart, 0.5f, 0.0625f},
                   Case{Ease::InQuint, 0.5f, 0.03125f}, Case{Ease::InSine, 0.5f, 0.29289322f},
                   Case{Ease::InExpo, 0.5f, 0.03125f}, Case{Ease::InCirc, 0.6f, 0.2f},
                   Case{Ease::OutBounce, 1.0f / 2.75f, 1.0f}, Case{Ease::InBack, 0.5f, -0.0876975f}})
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.value, 1e-5f) << static_cast<int>(c.ease);
}

TEST(Easing, BackAndElasticOvershoot) {
    float lowestBack = 1.0f;
    float highestElastic = 0.0f;
    // Both ends are left out, as they are exactly 0 and 1 and show no overshoot.
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        lowestBack = std::min(lowestBack, Easing::Evaluate(Ease::InBack, t));
        highestElastic = std::max(highestElastic, Easing::Evaluate(Ease::OutElastic, t));
    }
    EXPECT_LT(lowestBack, -0.05f);
    EXPECT_GT(highestElastic, 1.1f);
}

} // namespace
} // namespace eng
