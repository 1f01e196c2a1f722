/*
 * Calls the vibration functions and compares what the platform bridge recorded, as text and in
 * call order, for both the calls the service has and the one it lacks.
 */
#include "foundations/OmbrixVibration.h"
#include "sdk/PlatformBridge.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(OmbrixVibration, CallsTheVibratorService) {
    eng::test::TestWorld w;
    EXPECT_TRUE(OmbrixVibration::IsAndroid());
    EXPECT_TRUE(OmbrixVibration::HasVibrator());
    OmbrixVibration::Vibrate(200);
    OmbrixVibration::Vibrate({0, 100, 50, 100}, -1);
    OmbrixVibration::Vibrate({10, 20}, 0);
    OmbrixVibration::Cancel();
    EXPECT_EQ(sdk::PlatformBridge::VibratorCalls(),
              (std::vector<std::string>{"vibrate 200", "vibrate [0,100,50,100] -1", "vibrate [10,20] 0",
                                        "cancel"}));
    EXPECT_TRUE(eng::test::TestWorld::Errors().empty());
}

// Vibrate without arguments must log one error over two calls, let no exception out and record
// nothing.
TEST(OmbrixVibration, TheCallTheServiceLacksIsLoggedOnceAndDoesNotEscape) {
    eng::test::TestWorld w;
    EXPECT_NO_THROW(OmbrixVibration::Vibrate());
    EXPECT_NO_THROW(OmbrixVibration::Vibrate());
    EXPECT_TRUE(sdk::PlatformBridge::VibratorCalls().empty());
    const auto errors = eng::test::TestWorld::Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "OmbrixVibration: no method vibrate()");
    // A later call with a duration must still reach the service, so the failure may not switch
    // vibration off.
    OmbrixVibration::Vibrate(5);
    EXPECT_EQ(sdk::PlatformBridge::VibratorCalls(), std::vector<std::string>{"vibrate 5"})
        << "the others still work";
}

} // namespace
