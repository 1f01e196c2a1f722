/*
 * Pins down the height conversion: half the distance above the offset, floored to whole meters,
 * with defined results for overflow and NaN.
 */
#include "game/flow/GameConfig.h"

#include <gtest/gtest.h>

#include <limits>

TEST(GameConfig, ConvertPosYToMeterRoundsDown) {
    struct Case {
        float y, offset;
        int meters;
    };
    // 16 above 17 is -0.5 m and floors to -1, where truncation would give 0.
    for (auto c : {Case{19, 17, 1}, Case{18, 17, 0}, Case{16, 17, -1}, Case{1294.5f, 17, 638},
                   Case{17, 17, 0}, Case{13, 17, -2}, Case{0, 0, 0}})
        EXPECT_EQ(GameConfig::ConvertPosYToMeter(c.y, c.offset), c.meters) << c.y << " above " << c.offset;
}

TEST(GameConfig, ConvertPosYToMeterSaturatesInsteadOfOverflowing) {
    EXPECT_EQ(GameConfig::ConvertPosYToMeter(std::numeric_limits<float>::max(), 0),
              std::numeric_limits<int>::max());
    EXPECT_EQ(GameConfig::ConvertPosYToMeter(std::numeric_limits<float>::quiet_NaN(), 17), 0);
}
