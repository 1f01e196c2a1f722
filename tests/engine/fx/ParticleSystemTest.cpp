/*
 * Runs particle systems inside a small test world and checks how many particles live, for how
 * long, and how they move and look. The fixture registers the effect types first, because a scene
 * is loaded by component type name. Load then builds a one-object scene from JSON fields and hands
 * back the component, and StepFrames moves its time on. Particle lifetimes are chosen against the
 * stepped time, so that a changed count has one cause, either emission or ageing.
 */
#include "engine/fx/ParticleSystem.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/RegisterFxTypes.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // Runs before each test on the one shared default registry, so registering the same types
    // again has to be harmless.
    void SetUp() override { RegisterFxTypes(TypeRegistry::Default()); }
    // `fields` is pasted as raw JSON after a comma, so it must hold at least one field, without a
    // trailing comma. `name` serves both as object name and as LoadScene's second argument. The
    // returned reference belongs to the world in `tw`.
    ParticleSystem& Load(const std::string& fields, const std::string& name = "Smoke") {
        tw.LoadScene(R"({"objects": [{"name": ")" + name +
                         R"(", "components": [{"type": "ParticleSystem", )" + fields + "}]}]}",
                     name);
        return tw.Get<ParticleSystem>(name);
    }
    TestWorld tw;
};

TEST_F(ParticleSystemTest, LoopingOffLetsTheCycleInProgressFinish) {
    ParticleSystem& p = Load(R"("Duration": 1, "EmissionRate": 10, "StartLifetime": 0.5)");
    tw.StepFrames(15, 0.1); // into the second cycle
    ASSERT_TRUE(p.IsEmitting());
    // Time is now 1.5 s, halfway through the second 1 s cycle. Four steps reach 1.9 s, still
    // emitting, and two more reach 2.1 s, past the cycle's end.
    p.Looping = false;
    tw.StepFrames(4, 0.1);
    EXPECT_TRUE(p.IsEmitting()) << "the cycle runs to 2 s";
    tw.StepFrames(2, 0.1);
    EXPECT_FALSE(p.IsEmitting());
    EXPECT_TRUE(p.IsPlaying()) << "its last particles are still alive";
    // The last particle is born by 2.0 s and lives 0.5 s, so at 2.7 s none can be left.
    tw.StepFrames(6, 0.1);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_TRUE(p.Particles().empty());
}

TEST_F(ParticleSystemTest, RateAndBurstsEmitTheirCountsAndStopEndsTheEmission) {
    ParticleSystem& p = Load(R"("Looping": false, "Duration": 1, "EmissionRate": 20, "StartLifetime": 5,
        "Bursts": [{"Time": 0, "Count": 7}, {"Time": 0.5, "Count": 3}], "MaxParticles": 100)");
    EXPECT_EQ(p.Particles().size(), 7u) << "a burst at 0 comes with the play";
    tw.StepFrames(1, 2.0); // one long frame covers the whole cycle
    // The burst at 0, the burst at 0.5 and 1 s at rate 20 make 30. A lifetime of 5 s and a cap of
    // 100 keep ageing and the limit out of the sum.
    EXPECT_EQ(p.Particles().size(), 7u + 3u + 20u);
    EXPECT_FALSE(p.IsEmitting());
    p.Play();
    tw.StepFrames(1, 0.25);
    p.Stop();
    const std::size_t count = p.Particles().size();
    tw.StepFrames(3, 0.25);
    EXPECT_EQ(p.Particles().size(), count);
}

TEST_F(ParticleSystemTest, SeededRunsRepeatAndGravityPullsDown) {
    const std::string fields =
        R"("Seed": 42, "Shape": 1, "StartSpeed": 3, "GravityModifier": 1, "StartLifetime": 3)";
    // Both systems must stay loaded together, as `a` is read after `b` is loaded.
    ParticleSystem& a = Load(fields, "A");
    ParticleSystem& b = Load(fields, "B");
    tw.StepFrames(20, 1.0 / 60.0);
    ASSERT_EQ(a.Particles().size(), b.Particles().size());
    ASSERT_FALSE(a.Particles().empty());
    for (std::size_t i = 0; i < a.Particles().size(); ++i)
        EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
    // Copied by value, since the stepping below changes the particle. Lifetime 3 s exceeds the
    // 0.33 s + 0.6 s stepped in total, so index 0 is still the same particle.
    const Vector3 before = a.Particles()[0].velocity;
    tw.StepFrames(6, 0.1);
    EXPECT_NEAR(a.Particles()[0].velocity.y, before.y - 0.6f * ParticleSystem::Gravity, 1e-3f);
}

TEST_F(ParticleSystemTest, ConeEmitsAlongTheObjectsUpAxisAndSizeAndColourFollowTheLife) {
    ParticleSystem& p = Load(R"("ConeAngle": 0, "Radius": 0, "StartSpeed": 2, "StartSize": 0.4,
        "StartColor": [1, 0.5, 0, 1], "EndColor": [1, 1, 1, 0], "StartLifetime": 1, "EmissionRate": 100,
        "SizeOverLifetime": {"keys": [[0, 1, 0, 0], [1, 0, 0, 0]]})");
    tw.Object("Smoke").GetTransform().LocalEulerAngles(Vector3(90, 0, 0)); // up now points along +z
    // Particles emitted before the turn would still fly along the old axis, so they are dropped
    // and the play starts again.
    p.Clear();
    p.Play();
    // 0.01 s at rate 100 makes one particle due.
    tw.StepFrames(1, 0.01);
    ASSERT_FALSE(p.Particles().empty());
    const Particle& first = p.Particles().front();
    EXPECT_NEAR(first.velocity.z, 2.0f, 1e-4f);
    EXPECT_NEAR(first.velocity.y, 0.0f, 1e-4f);
    // A copy is aged to half of its 1 s life, so the look can be asked for without stepping.
    Particle half = first;
    half.age = 0.5f;
    // The curve falls from 1 to 0 and is 0.5 midway, so 0.4 * 0.5 = 0.2.
    EXPECT_NEAR(p.SizeOf(half), 0.2f, 0.02f);
    EXPECT_NEAR(p.ColorOf(half).a, 0.5f, 1e-5f);
    // A plain blend of green from 0.5 to 1 would give 0.75. The expected 0.5 fits an EndColor that
    // scales StartColor: 0.5 * 1.
    EXPECT_NEAR(p.ColorOf(half).g, 0.5f, 1e-5f);
}

} // namespace
} // namespace eng::test
