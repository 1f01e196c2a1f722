#include "tools/bot/JumpModel.h"

#include "tests/scenario/FeelRig.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace {

// A box whose top is `rise` above the flat ground and whose near edge is `edge` ahead along +z.
std::string Step(float edge, float rise, float depth) {
    return feel::BoxJson({{0.0f, rise - 0.5f, edge + depth * 0.5f}, {4.0f, 1.0f, depth}}, "Step");
}

} // namespace

// The model against the engine: the run speed it picks for a jump onto a step brings the real character
// to rest where it was asked to, on the step.
TEST(JumpModel, TheChosenRunSpeedComesToRestOnTheAimInTheEngine) {
    feel::RegisterTypes();
    struct Case {
        float edge, rise, distance;
    };
    for (const Case c : {Case{1.0f, 0.0f, 2.2f}, Case{3.0f, 0.0f, 4.0f}, Case{2.4f, 1.0f, 3.6f},
                         Case{2.8f, 1.6f, 3.7f}, Case{0.8f, 1.9f, 2.4f}, Case{2.0f, -1.0f, 3.5f}}) {
        const std::string label = fmt::format("edge {} rise {} distance {}", c.edge, c.rise, c.distance);
        const bool drop = c.rise < 0.0f;
        // A drop: the character starts on a block and jumps down onto the flat ground beyond it.
        const std::string course =
            drop ? feel::BoxJson({{0.0f, -c.rise * 0.5f, c.edge - 5.0f}, {4.0f, -c.rise, 10.0f}}, "Block")
                 : Step(c.edge, c.rise, 6.0f);
        feel::FeelRig rig(0, {0.0f, drop ? -c.rise : 0.0f, 0.0f}, course);
        rig.Step(30);
        const bot::JumpModel model = bot::JumpModel::Of(rig.Player());
        const float dt = model.FrameTime();
        const float first = model.SpeedFor(c.distance, c.edge, c.rise, 4.2f);
        ASSERT_GT(first, 0.0f) << label;
        const float speed = model.SpeedFor(c.distance - first * dt, c.edge - first * dt, c.rise, 4.2f);
        ASSERT_GT(speed, 0.0f) << label;
        const eng::Vector3 start = rig.Position();
        rig.Stick(0.0f, speed / rig.Player().MoveSpeed);
        rig.Step(1);
        rig.PressJump();
        rig.Stick(0.0f, 0.0f);
        rig.StepUntilLanded();
        rig.ReleaseJump();
        const eng::Vector3 rest = rig.Position();
        EXPECT_NEAR(rest.z - start.z, c.distance, 0.25f) << label;
        EXPECT_NEAR(rest.y, drop ? 0.0f : c.rise, 0.1f) << label << ": on the step";
    }
}

TEST(JumpModel, AJumpOutOfReachHasNoSpeed) {
    const bot::JumpModel model(coursegen::Feel, 61);
    EXPECT_LT(model.SpeedFor(9.0f, 8.0f, 0.0f, 4.5f), 0.0f) << "too far";
    EXPECT_LT(model.SpeedFor(3.0f, 1.5f, 3.0f, 4.5f), 0.0f) << "above the arc";
    EXPECT_GT(model.SpeedFor(3.0f, 1.5f, 1.0f, 4.5f), 0.0f);
}
