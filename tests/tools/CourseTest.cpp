/*
 * Holds the generated course to the files in the content folder, and the rules it is built by to
 * the engine. Texts generated afresh must equal the stored ones byte for byte, and the stored
 * scene must save to the stored map data and pass the climb check. The checker is tried on a small
 * course with one planted fault at a time, and the reach model on a controller flown in a world.
 * The tests on the stored scene share one world, made before the first of them and deleted after
 * the last.
 */
#include "tools/coursegen/Course.h"
#include "engine/content/Content.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/map/ResourceManager.h"
#include "game/map/StepGround.h"
#include "tests/support/TestWorld.h"
#include "tools/coursegen/ClimbCheck.h"
#include "tools/coursegen/CourseFiles.h"
#include "tools/coursegen/CourseWorld.h"
#include "tools/coursegen/PlayerReach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

namespace {

using eng::Vector3;

const std::filesystem::path Content = CLOUDCLIMB_CONTENT_DIR;

// Binary mode keeps line endings as they are stored. A missing file reads as an empty string, so
// the comparison that follows reports it and nothing throws here.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The committed map-editor scene, loaded once for the tests that read it.
class CommittedCourse : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The types and the content root have to be in place before the scene is loaded through
        // them.
        coursegen::RegisterCourseTypes(eng::TypeRegistry::Default());
        eng::Content::SetRoot(Content);
        world_ = new eng::World();
        world_->MakeCurrent();
        eng::Content::Of(*world_).LoadScene(coursegen::MapEditorScene);
    }
    static void TearDownTestSuite() {
        delete world_;
        world_ = nullptr;
        // The statics are cleared after the world is gone, so that the next suite does not begin
        // with what this one left.
        eng::ProcessStatics::ResetAll();
    }
    static eng::World* world_;
};
eng::World* CommittedCourse::world_ = nullptr;

TEST(CourseGenerator, RegeneratingTheCourseChangesNothingInContent) {
    for (const auto& [path, text] : coursegen::CourseFileTexts(coursegen::Generate()))
        EXPECT_EQ(ReadAll(Content / (path + ".json")), text) << path << ": run coursegen and commit content/";
}

TEST(CourseGenerator, AnotherSeedGivesAnotherCourseThroughTheSamePoints) {
    const coursegen::Course a = coursegen::Generate(1);
    const coursegen::Course b = coursegen::Generate(2);
    EXPECT_NE(coursegen::SceneText(a), coursegen::SceneText(b));
    // The same seed must give the same text again, so that the difference above comes from the
    // seed and not from something carried over between runs.
    EXPECT_EQ(coursegen::SceneText(a), coursegen::SceneText(coursegen::Generate(1)));
}

TEST_F(CommittedCourse, TheMapEditorSaveGivesTheCommittedMapData) {
    std::string error;
    const std::string text = coursegen::SaveMap(*world_, error);
    ASSERT_FALSE(text.empty()) << error;
    EXPECT_EQ(ReadAll(Content / (std::string(coursegen::MapDataPath) + ".json")), text)
        << "run coursegen (or cloudclimb --scene MapEditor --save-map) and commit content/";

    // Records ascend by height, neighbours at most 120 apart, and each names a template of the pools
    // that carries its own index; the egg numbers ascend by the heights of their records.
    const nlohmann::json data = nlohmann::json::parse(text)["template"]["components"][0];
    const auto* pools = world_->FindFirstObjectOfType<ResourceManager>();
    ASSERT_NE(pools, nullptr);
    std::map<int, float> heightOf;
    float last = -1e9f;
    for (const auto& r : data["StepGroundDataList"]) {
        const float y = r["Position"][1].get<float>();
        EXPECT_GE(y, last);
        // The first record has no neighbour below it, which the starting value of `last` marks.
        // After that a record at 100 may be followed by one at 220, but not by one at 221.
        if (last > -1e9f) {
            EXPECT_LE(y - last, 120.0f);
        }
        last = y;
        const int index = r["PrefabIndex"].get<int>();
        // A negative index becomes a huge unsigned number here and fails the same bound. The check
        // has to stop the test, as the next line indexes with it.
        ASSERT_LT(static_cast<std::size_t>(index), pools->GO_StepGround.size());
        const StepGround* unit =
            pools->GO_StepGround[static_cast<std::size_t>(index)]->GetComponent<StepGround>();
        ASSERT_NE(unit, nullptr) << "template " << index;
        EXPECT_EQ(unit->PrefabIndex, index);
        heightOf[r["UniqueID"].get<int>()] = y;
    }
    float lastEgg = -1e9f;
    std::size_t eggs = 0;
    for (const auto& n : data["EggCoinUniqueNumberList"]) {
        // This stops the test before the lookups below, since operator[] would add an unknown id
        // with a height of 0 and compare that instead.
        ASSERT_EQ(heightOf.count(n.get<int>()), 1u) << "egg " << n << " has a record";
        EXPECT_GE(heightOf[n.get<int>()], lastEgg);
        lastEgg = heightOf[n.get<int>()];
        ++eggs;
    }
    EXPECT_GT(eggs, 100u);
}

TEST_F(CommittedCourse, IsClimbableWithAMarginOnThePlayersFigures) {
    const coursegen::CourseView view = coursegen::ViewOf(*world_);
    const coursegen::ClimbReport report = coursegen::CheckClimb(view, coursegen::PlayerReach());
    // Each problem becomes a failure of its own, so one run lists them all.
    for (const std::string& p : report.problems)
        ADD_FAILURE() << p;
    EXPECT_LE(report.hardestShare, coursegen::MaxShare);
    EXPECT_GT(report.highestGround, coursegen::MaxHeight);
    EXPECT_GT(view.checkPoints.size(), 9u);
    EXPECT_EQ(view.npcs.size(), coursegen::Offers.size());
}

// A short path from a base camp: each case spoils one thing and names the problem it must raise.
TEST(ClimbCheck, FindsWhatMakesACourseUnfair) {
    // `top` is the middle of the upper face, so its y is the height that feet stand at. The box is
    // half a unit thick and its centre lies 0.25 lower; a size of 3 gives half widths of 1.5.
    auto ground = [](const char* name, Vector3 top, float size = 3.0f) {
        return coursegen::CourseView::Ground{name,
                                             {{top.x, top.y - 0.25f, top.z}, {size / 2, 0.25f, size / 2}, 0}};
    };
    // The camp is 10 wide and ends at z 5; A is 3 wide and begins at 7.2 - 1.5 = 5.7. That leaves
    // a gap of 0.7 and a rise of 0.5, from which the cases below depart. The path's boxes are
    // listed as solids too.
    auto fair = [&] {
        coursegen::CourseView v;
        // No finish ground, no goal and no development points: those problems are always there.
        v.path = {ground("BaseCamp", {0, 14, 0}, 10), ground("A", {0, 14.5f, 7.2f})};
        for (const auto& g : v.path)
            v.solids.push_back(g.box);
        return v;
    };
    // A player of the controller's default figures, whatever the characters' are.
    coursegen::PlayerFeel slow;
    slow.MoveSpeed = 2.0f;
    slow.JumpPower = 8.0f;
    slow.CapsuleRadius = 0.5f;
    slow.CapsuleHeight = 2.0f;
    const coursegen::PlayerReach reach(slow);
    {
        const auto report = coursegen::CheckClimb(fair(), reach);
        // The unspoiled course must raise exactly the problems it cannot avoid. One more would
        // mean that it is not fair to begin with, and a case below could then pass without its own
        // fault being found.
        ASSERT_EQ(report.problems.size(), 2u + coursegen::DevelopmentPoints.size());
        EXPECT_NE(report.problems[0].find("FinishGround"), std::string::npos);
        EXPECT_NE(report.problems[1].find("finish ground"), std::string::npos);
    }
    struct Case {
        const char* name;
        std::function<void(coursegen::CourseView&)> spoil;
        const char* problem;
    };
    const Case cases[] = {
        {"a gap too wide",
         [&](auto& v) {
             // A now begins at z 8, which makes the gap 3 instead of 0.7.
             v.path[1] = ground("A", {0, 14.5f, 9.5f});
         },
         "of the player's reach"},
        {"a rise too high",
         [&](auto& v) {
             // The gap stays at 0.7 and the rise grows from 0.5 to 1.9.
             v.path[1] = ground("A", {0, 15.9f, 7.2f});
         },
         "of the player's reach"},
        {"a box over the jump",
         [&](auto& v) {
             // The box hangs over the gap, z 5.0 to 5.6, with its underside at 16.3. That is 2.3
             // above the camp: a capsule 2 high stands under it but has little room to rise.
             v.solids.push_back({{0, 16.5f, 5.3f}, {1, 0.2f, 0.3f}, 0});
         },
         "is in the way"},
        {"an egg over nothing",
         [&](auto& v) {
             v.eggs.push_back({"Egg", {20, 15, 0}});
         },
         "over no ground"},
        {"an egg too high",
         [&](auto& v) {
             // The egg is right over A in the plane, but 3.5 above its top.
             v.eggs.push_back({"Egg", {0, 18, 7.2f}});
         },
         "over no ground"},
        {"a respawn pose over nothing",
         [&](auto& v) {
             // A ends at z 8.7, so the pose at z 9 lies 0.3 past its edge.
             v.checkPoints.push_back({"CP", {0, 14.5f, 7.2f}, true, {0, 14.55f, 9}});
         },
         "does not stand on ground"},
        {"a respawn pose in a box",
         [&](auto& v) {
             // The pose itself is over A. The box added next spans heights 15.2 to 15.8, inside a
             // capsule that reaches from 14.55 to 16.55.
             v.checkPoints.push_back({"CP", {0, 14.5f, 7.2f}, true, {0.5f, 14.55f, 7.2f}});
             v.solids.push_back({{0.5f, 15.5f, 7.2f}, {0.3f, 0.3f, 0.3f}, 0});
         },
         "stands in its respawn pose"},
        {"check points within a unit of height",
         [&](auto& v) {
             // Both check points stand properly on their grounds; their heights, 14 and 14.5, are
             // just half a unit apart.
             v.checkPoints.push_back({"CP1", {0, 14, 0}, true, {1, 14.05f, 0}});
             v.checkPoints.push_back({"CP2", {0, 14.5f, 7.2f}, true, {0.5f, 14.55f, 7.2f}});
         },
         "within 1 unit"},
        {"a base camp above the start",
         [&](auto& v) {
             v.path[0] = ground("BaseCamp", {0, 17.5f, 0}, 10);
         },
         "base camp"},
    };
    // Each case spoils a fresh course, so faults do not add up. The expected text may be in any of
    // the problems, because one fault can raise others beside it and the unavoidable ones are
    // there as well.
    for (const Case& c : cases) {
        coursegen::CourseView v = fair();
        c.spoil(v);
        const auto report = coursegen::CheckClimb(v, reach);
        const bool found =
            std::any_of(report.problems.begin(), report.problems.end(),
                        [&](const std::string& p) { return p.find(c.problem) != std::string::npos; });
        EXPECT_TRUE(found) << c.name;
    }
}

// The reach the course is built to is the engine's, on the safe side: the character controller, flown
// frame by frame by the player's rules, rises as high as the model says, lands across every gap the model
// allows at a rise, and falls short of one a little wider than that.
TEST(PlayerReach, MatchesTheCharacterControllerFlownHeadless) {
    // `f` refers into `reach`, which therefore has to outlive the flights.
    const coursegen::PlayerReach reach;
    const coursegen::PlayerFeel& f = reach.Figures();
    struct Result {
        float apex;
        float landedAt;
    };
    // Flies one held jump and reports heights above the resting height: the highest point and
    // where the flight ended. The near ground has its top at 0 and its edge at z 0; the far one
    // begins at z = `gap` with its top at `rise`. Each flight has a world of its own, so nothing
    // of an earlier one is left to land on.
    auto fly = [&](float gap, float rise) {
        eng::test::TestWorld tw;
        auto box = [&](const char* name, Vector3 centre, Vector3 size) {
            eng::GameObject& go = tw.world().CreateObject(name);
            go.GetTransform().Position(centre);
            go.AddComponent<eng::BoxCollider>().Size(size);
        };
        box("From", {0, -0.5f, -5}, {4, 1, 10});
        box("To", {0, rise - 0.5f, gap + 5}, {4, 1, 10});
        eng::GameObject& player = tw.world().CreateObject("Player");
        player.GetTransform().Position({0, 0.1f, -coursegen::PlayerReach::TakeoffInset});
        auto& cc = player.AddComponent<eng::CharacterController>();
        cc.Center({0, f.CapsuleHeight / 2, 0});
        cc.Radius(f.CapsuleRadius);
        cc.Height(f.CapsuleHeight);
        cc.StepOffset(f.StepOffset);
        // Small downward moves settle the capsule on the ground first, so that `start` is its true
        // resting height and not the 0.1 it was placed at.
        for (int i = 0; i < 20; ++i)
            cc.Move({0, -0.1f, 0});
        const float start = player.GetTransform().Position().y;
        const float dt = 1.0f / f.FrameRate;
        const float speed = f.MoveSpeed * (1.0f + f.AirSteerRate);
        float v = f.GroundedVelocity, boost = f.JumpPower, apex = 0;
        double t = 0, next = f.JumpDelay;
        // Until the first boost the capsule stays where it is while gravity already adds to `v`,
        // so that boost starts from a lower speed than GroundedVelocity.
        bool waiting = true;
        // The bound ends a flight that misses the far ground and keeps falling; its end height
        // then lies far below `rise`.
        for (int frame = 0; frame < 600; ++frame) {
            t += dt;
            v += f.Gravity * dt;
            if (!waiting) {
                cc.Move({0, v * dt, speed * dt});
                // The first frames do not count as a landing, since the capsule may still be
                // reported grounded while it takes off.
                if (frame > 20 && cc.IsGrounded())
                    break;
            }
            apex = std::max(apex, player.GetTransform().Position().y - start);
            // The slack takes up rounding in the summed frame times, which could otherwise delay a
            // boost by a frame. Each boost is the one before it times BoostRate.
            if (t + 1e-6 >= next) {
                waiting = false;
                v += boost;
                boost *= f.BoostRate;
                next = t + f.BoostStep;
            }
        }
        return Result{apex, player.GetTransform().Position().y - start};
    };
    // The far ground starts 20 away and 5 lower, where it cannot disturb the climb.
    EXPECT_NEAR(fly(20, -5).apex, reach.Apex(), 0.05f);
    // Against the characters' measured jump: never more, and not far below.
    EXPECT_LE(reach.Apex(), f.MeasuredHeldJumpHeight + 0.05f);
    EXPECT_GE(reach.Apex(), 0.85f * f.MeasuredHeldJumpHeight);
    EXPECT_LE(reach.MaxGap(0.0f), f.MeasuredWidestGap);
    EXPECT_GE(reach.MaxGap(0.0f), 0.75f * f.MeasuredWidestGap);
    for (float rise : {0.0f, 1.0f, 2.0f}) {
        const float widest = reach.MaxGap(rise);
        ASSERT_GT(widest, 0.3f) << rise;
        for (float share : {0.5f, 0.8f, 1.0f})
            EXPECT_NEAR(fly(widest * share, rise).landedAt, rise, 0.1f) << "lands at rise " << rise;
        // The model may be a little cautious, so nothing is claimed between `widest` and 1.5
        // beyond it. Past that the player has to end more than a unit below the far top, which
        // rules out a landing on it.
        EXPECT_LT(fly(widest + 1.5f, rise).landedAt, rise - 1.0f) << "falls short at rise " << rise;
    }
}

} // namespace
