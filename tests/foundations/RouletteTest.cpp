#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "foundations/OmbrixTweenRotation.h"
#include "foundations/OmbrixTweenRoulette.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Split = OmbrixTweenRoulette::RouletteSplitInfo;
using eng::test::TestWorld;

Split MakeSplit(float start, float end, int value, eng::Color color = eng::Color::Clear()) {
    Split s;
    s.AngleStart = start;
    s.AngleEnd = end;
    s.MultipleValue = value;
    s.SplitColor = color;
    return s;
}

TEST(OmbrixTweenRoulette, ConvertedAngles) {
    struct Case {
        float angle, converted;
    };
    for (auto c : {Case{-45, -45}, Case{400, 40}, Case{190, -170}, Case{180, 180}, Case{360, 0},
                   Case{-400, -40}, Case{540, 180}, Case{-190, -190}, Case{315, -45}})
        EXPECT_FLOAT_EQ(OmbrixTweenRoulette::GetConvertedAngle(c.angle), c.converted) << c.angle;
}

// One UI element that turns and indicates at once; the turn lasts one cycle.
class Roulette : public ::testing::Test {
protected:
    TestWorld tw;
    eng::GameObject& wheel = tw.world().CreateObject("wheel");
    eng::RectTransform& indicator = wheel.AddComponent<eng::RectTransform>();
    OmbrixTweenRotation& rotator = wheel.AddComponent<OmbrixTweenRotation>();
    OmbrixTweenRoulette& roulette = wheel.AddComponent<OmbrixTweenRoulette>();

    void SetUp() override {
        rotator.Loop = 1;
        roulette.RectTransIndicator = indicator;
        roulette.OtwRotator = rotator;
        roulette.EaseType = eng::Ease::Linear;
        roulette.SplitInfoList = std::vector<Split>{
            MakeSplit(-45, -15, 2), MakeSplit(-15, 15, 3, eng::Color::Red()), MakeSplit(15, 45, 5)};
        PointAt(roulette.AngleStart); // where the enable step puts a wired rotator
    }
    void PointAt(float z) { wheel.GetTransform().LocalEulerAngles({0, 180, z}); }
};

TEST_F(Roulette, SplitLookup) {
    struct Case {
        float indicatorZ;
        std::vector<Split> splits;
        int value;
    };
    const std::vector<Split> wide{MakeSplit(170, 190, 7), MakeSplit(0, 10, 8)};
    const std::vector<Split> shared{MakeSplit(0, 20, 1), MakeSplit(20, 40, 2)};
    for (const Case& c : {
             // 170 to 190 normalises to 170 and -170: the wide sector round 0, not the narrow one round 180.
             Case{0, wide, 7}, Case{180, wide, 7}, // outside every sector: the first of the list
             Case{20, shared, 1},                  // an angle on a shared edge belongs to the earlier split
             Case{21, shared, 2}, Case{-30, {MakeSplit(-15, -45, 4)}, 4}, // edges in either order
         }) {
        roulette.SplitInfoList = c.splits;
        PointAt(c.indicatorZ);
        EXPECT_EQ(roulette.GetCurrRouletteSplit(false).MultipleValue, c.value) << c.indicatorZ;
    }
}

TEST_F(Roulette, WithoutSplitsEveryReadIsTheEmptySplit) {
    roulette.SplitInfoList.reset();
    const Split empty = roulette.GetCurrRouletteSplit(false);
    EXPECT_EQ(empty.MultipleValue, 1);
    EXPECT_EQ(empty.SplitColor, eng::Color::Clear());
    roulette.SplitInfoList = std::vector<Split>{};
    EXPECT_EQ(roulette.GetCurrRouletteSplit(false).MultipleValue, 1);
    std::vector<int> reported;
    roulette.RunRoulette([&](int v) { reported.push_back(v); });
    tw.StepFrames(60);
    EXPECT_TRUE(reported.empty());
}

TEST_F(Roulette, ATurnReportsEachNewSplitOnceAndStopsWithTheTween) {
    std::vector<int> reported;
    roulette.RunRoulette([&](int v) { reported.push_back(v); });
    EXPECT_EQ(wheel.GetTransform().LocalRotation(), eng::Quaternion::Euler(0, 180, -45));
    tw.StepFrames(60); // 0.8 s of turning and then some
    EXPECT_FALSE(rotator.IsTweening());
    // The split under the indicator at the start is taken as the last one and not reported.
    EXPECT_EQ(reported, (std::vector<int>{3, 5}));
    EXPECT_EQ(wheel.GetTransform().LocalRotation(), eng::Quaternion::Euler(0, 180, 45));
}

TEST_F(Roulette, TheColourFormIsCalledOnlyWhenTheIntFormIsEmpty) {
    std::vector<int> values;
    std::vector<eng::Color> colours;
    roulette.RunRoulette([&](int v, eng::Color c) {
        values.push_back(v);
        colours.push_back(c);
    });
    tw.StepFrames(30);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.front(), 3);
    EXPECT_EQ(colours.front(), eng::Color::Red());
    std::vector<int> ints;
    roulette.RunRoulette([&](int v) { ints.push_back(v); });
    const std::size_t before = values.size();
    tw.StepFrames(60);
    EXPECT_EQ(values.size(), before);
    // Called mid-turn: the split then under the indicator is the last one, and the new turn begins at
    // AngleStart, in another split.
    EXPECT_EQ(ints, (std::vector<int>{2, 3, 5}));
}

TEST_F(Roulette, StoppingEndsTheTurnOnlyWithAnIndicator) {
    roulette.RunRoulette([](int) {});
    tw.StepFrames(30);
    EXPECT_EQ(roulette.GetCurrRouletteSplit(true).MultipleValue, 3);
    EXPECT_FALSE(rotator.IsTweening());

    roulette.RectTransIndicator.Reset();
    roulette.TweenRoulette();
    EXPECT_EQ(roulette.GetCurrRouletteSplit(true).MultipleValue, 2); // the first of the list
    EXPECT_TRUE(rotator.IsTweening());
}

TEST_F(Roulette, EnablingTurnsTheRotatorToItsStartAngle) {
    roulette.AngleStart = -30;
    wheel.SetActive(false);
    PointAt(90);
    wheel.SetActive(true);
    EXPECT_EQ(wheel.GetTransform().LocalRotation(), eng::Quaternion::Euler(0, 180, -30));
    // Without a rotator nothing is turned and nothing starts.
    roulette.OtwRotator.Reset();
    roulette.TweenRoulette();
    EXPECT_EQ(eng::Tweens::Of(tw.world()).LiveCount(), 0u);
}

} // namespace
