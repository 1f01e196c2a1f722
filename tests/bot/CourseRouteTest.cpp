/*
 * Checks the route the bot reads from a loaded world, in two ways. The first test loads the game
 * scene and the map-editor scene in separate worlds, one after the other, and compares the path
 * data taken from each, index by index. The second asks a small hand-made path which ground lies
 * under a foot position.
 */
#include "tools/bot/CourseRoute.h"

#include "app/cloudclimb/GameSetup.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/TestWorld.h"
#include "tools/coursegen/CourseWorld.h"

#include <gtest/gtest.h>

#include <cmath>

// The game scene streams its grounds, so the bot reads the path from the map records: it must be the
// path of the map-editor scene the records were saved from, ground for ground and in climb order.
TEST(CourseRoute, TheGameScenesPathIsTheMapEditorsPathInClimbOrder) {
    GameSetup::RegisterAllTypes(eng::TypeRegistry::Default());
    bot::CourseRoute route;
    {
        eng::test::TestWorld tw;
        tw.content().LoadScene("Game");
        route = bot::CourseRoute::Of(tw.world());
    }
    coursegen::CourseView view;
    {
        eng::test::TestWorld tw;
        tw.content().LoadScene(coursegen::MapEditorScene);
        view = coursegen::ViewOf(tw.world());
    }
    ASSERT_GT(route.path.size(), 100u);
    ASSERT_EQ(route.path.size(), view.path.size());
    // Brings an angle into -180 to 180, so 350 and -10 compare as equal.
    const auto angle = [](float degrees) { return std::remainder(degrees, 360.0f); };
    for (std::size_t i = 0; i < route.path.size(); ++i) {
        const coursegen::Solid& a = route.path[i];
        const coursegen::Solid& b = view.path[i].box;
        EXPECT_NEAR(a.centre.x, b.centre.x, 1e-3f) << view.path[i].name;
        EXPECT_NEAR(a.centre.y, b.centre.y, 1e-3f) << view.path[i].name;
        EXPECT_NEAR(a.centre.z, b.centre.z, 1e-3f) << view.path[i].name;
        EXPECT_NEAR(a.half.x, b.half.x, 1e-3f) << view.path[i].name;
        EXPECT_NEAR(a.half.z, b.half.z, 1e-3f) << view.path[i].name;
        // A box turned by half a turn covers the same space, so yaws need to agree only modulo
        // 180: 90 against -90 differ by 180, which leaves 0.
        EXPECT_NEAR(std::remainder(angle(a.yaw) - angle(b.yaw), 180.0f), 0.0f, 1e-2f) << view.path[i].name;
    }
    ASSERT_EQ(route.checkPoints.size(), view.checkPoints.size());
    // Index 0 fails as well: a check point must lie over a ground after the first.
    for (const bot::CourseRoute::CheckPointMark& cp : route.checkPoints)
        EXPECT_GE(cp.ground, 1) << "a check point over no ground of the path at y " << cp.at.y;
}

TEST(CourseRoute, TheGroundUnderTheFeetIsTheLatestOfThePathThere) {
    bot::CourseRoute route;
    // The first box has its top at y 0. The other two share a top at 1.5 and differ only in yaw.
    route.path = {{{0, -1, 0}, {10, 1, 10}, 0}, {{2, 1, 0}, {1, 0.5f, 1}, 0}, {{2, 1, 0}, {1, 0.5f, 1}, 45}};
    struct Case {
        eng::Vector3 feet;
        int ground;
    };
    // At (2, 1.5, 0) the feet rest on boxes 1 and 2 alike, and the later index wins. At y 0.5 and
    // 2.5 they are too far from either top, and x 20 is past the half width of 10, so these give
    // -1.
    for (const Case c : {Case{{-5, 0, -5}, 0}, Case{{2, 1.5f, 0}, 2}, Case{{2, 0.5f, 0}, -1},
                         Case{{2, 2.5f, 0}, -1}, Case{{20, 0, 0}, -1}})
        EXPECT_EQ(route.GroundUnder(c.feet), c.ground) << c.feet.x << " " << c.feet.y << " " << c.feet.z;
}
