/*
 * Loads small scenes from JSON text and steps them frame by frame, to check when a rolling egg or
 * a thorn pillar hurts the player and when a maker releases its eggs. Maker, Pillar and PlayerBody
 * supply object text that is joined with commas and handed to StartScene. A test then sets the
 * player's state, brings player and obstacle together, and reads the result through the Expect
 * helpers. StartScene has to come first, because Player and the other lookups search the scene it
 * loaded. Frames are the clock: 60 of them make one second.
 */
#include "engine/physics/CharacterController.h"
#include "engine/scene/Time.h"
#include "game/map/RollingEgg.h"
#include "game/map/RollingEggMaker.h"
#include "game/map/ThornPillar.h"
#include "game/player/ThirdPersonController.h"
#include "tests/game/MapTestScene.h"

using namespace maptest;
using eng::Vector3;
using eng::test::TestWorld;

namespace {

// The distance check covers length as well as direction: a push pointing the right way but twice
// as long as `dir` would fail.
void ExpectHurt(const ThirdPersonController& player, Vector3 dir, bool dead) {
    EXPECT_EQ(player.State, ePlayerState::Hurt);
    EXPECT_LT(Vector3::Distance(player.HitDir_Horizontal, dir), 1e-3f);
    EXPECT_EQ(player.PushBackPower, 10.0f);
    EXPECT_EQ(player.IsDead, dead);
}

// The egg rolls along x = 0 and met the player standing at x = 0.6, z = 1, on its way to larger z: the
// push points from the egg to the player, flat.
void ExpectPushedFromThePath(const ThirdPersonController& player) {
    EXPECT_EQ(player.State, ePlayerState::Hurt);
    // The x part is the plain offset 0.6 - 0, so the stored direction is not normalised. With a z
    // offset of 0.5, a unit vector would have x near 0.77 instead.
    EXPECT_NEAR(player.HitDir_Horizontal.x, 0.6f, 1e-3f);
    EXPECT_EQ(player.HitDir_Horizontal.y, 0.0f);
    EXPECT_GT(player.HitDir_Horizontal.z, 0.0f);
    // The z offset is 1 minus the egg's z at the touch. Staying between 0 and 1 means that the hit
    // came after the egg had left z = 0 and before it drew level with the player.
    EXPECT_LT(player.HitDir_Horizontal.z, 1.0f);
    EXPECT_EQ(player.PushBackPower, 10.0f);
    EXPECT_FALSE(player.IsDead);
}

// The zero check relies on a freshly loaded player that has not been hit before; an earlier push
// would leave its direction behind.
void ExpectLeftAlone(const ThirdPersonController& player, ePlayerState state) {
    EXPECT_EQ(player.State, state);
    EXPECT_EQ(player.HitDir_Horizontal, Vector3::Zero());
}

// One object without enclosing brackets, to be appended after other objects with a comma. It
// starts 4 units from the origin along z, clear of a pillar there, so that contact has to come
// from a later move.
constexpr const char* PlayerBody =
    R"({"name": "Player", "tag": "Player", "position": [0, 1, -4], "components": [
    {"type": "CharacterController", "Radius": 0.3, "Height": 1.2}, {"type": "ThirdPersonController"}]})";

class ObstacleTest : public MapTest {
protected:
    // Looks the player up on every call. Tests that load a scene per case must not keep the
    // reference across StartScene.
    ThirdPersonController& Player() { return world->Get<ThirdPersonController>("Player"); }
    // Walks in small moves with a world step after each, so that the physics sees the overlap
    // building up instead of one jump. From z = -4 to 0 in 20 frames a step is 0.2. The step is
    // computed once at the start, so other movement during the walk, such as a fall or a push, is
    // not corrected.
    void WalkPlayerTo(Vector3 target, int frames = 20) {
        auto& body = world->Get<eng::CharacterController>("Player");
        const Vector3 step = (target - body.GetTransform().Position()) / static_cast<float>(frames);
        for (int i = 0; i < frames; ++i) {
            body.Move(step);
            world->StepFrames(1);
        }
    }
};

// A maker of three eggs that roll from (0, 5, 0) to (0, -5, 10) in 2 s, growing from 0.5 to 1.5 in
// 0.5 s, across two grounds, and vanish below `disable`.
std::string Maker(float disable, int eggs = 3) {
    std::string list, objects;
    for (int i = 0; i < eggs; ++i) {
        // The first placeholder is the separator: empty for egg 0 and a comma for later ones,
        // which keeps the JSON list valid.
        list += fmt::format(R"({}"@Maker/Egg{}#RollingEgg")", i ? ", " : "", i);
        // Eggs begin inactive and wait for the maker. The body is kinematic, so the tween alone
        // moves it and it passes through the grounds while still reporting contacts. Every egg
        // text starts with a comma because it follows the Disable child. Doubled braces are
        // literal braces to fmt.
        objects += fmt::format(R"(, {{"name": "Egg{0}", "active": false, "components": [
            {{"type": "RollingEgg", "DisableHeight": "@Maker/Disable#Transform",
              "TweenPosStartPoint": "@Maker/Start#Transform", "TweenPosEndPoint": "@Maker/End#Transform",
              "TweenScaleStartValue": 0.5, "TweenScaleEndValue": 1.5, "TweenPos": "@Maker/Egg{0}#OmbrixTweenPosition",
              "TweenScale": "@Maker/Egg{0}#OmbrixTweenScale"}},
            {{"type": "OmbrixTweenPosition", "IsLocal": false, "Duration": 2, "Loop": 1}},
            {{"type": "OmbrixTweenScale", "Duration": 0.5, "Loop": 1}},
            {{"type": "Rigidbody", "IsKinematic": true, "UseGravity": false}},
            {{"type": "SphereCollider", "Radius": 0.4}},
            {{"type": "SphereCollider", "Radius": 0.5, "IsTrigger": true}}]}})",
                               i);
    }
    // The result is three top-level objects, the maker and two grounds, again without enclosing
    // brackets, so that callers can append a player.
    return fmt::format(
        R"({{"name": "Maker", "components": [{{"type": "RollingEggMaker", "EggMakeCoolTime": 10,
        "EggSpawnPoint": "@Maker/Start#Transform", "EggList": [{}]}}], "children": [
        {{"name": "Start", "position": [0, 5, 0]}}, {{"name": "End", "position": [0, -5, 10]}},
        {{"name": "Disable", "position": [0, {}, 0]}}{}]}},
        {{"name": "High", "tag": "Ground", "position": [0, 2.5, 2.5], "components": [{{"type": "BoxCollider", "Size": [4, 1, 4]}}]}},
        {{"name": "Low", "tag": "Ground", "position": [0, -1.5, 6.5], "components": [{{"type": "BoxCollider", "Size": [4, 1, 4]}}]}})",
        list, disable, objects);
}

TEST_F(ObstacleTest, ARollingEggGrowsRollsRumblesOnceAndShrinksAwayBelowItsHeight) {
    StartScene(Maker(-4.0f));
    RollingEgg& egg = world->Get<RollingEgg>("Maker/Egg0");
    eng::GameObject& object = egg.GetGameObject();
    auto scale = [&] { return egg.GetTransform().LocalScale().x; };
    auto rumbles = [&] { return world->world().Routines().CountOf(egg.Handle()); };
    int frame = 0; // frames of 1/60 s since the scene started
    auto stepTo = [&](int target) {
        world->StepFrames(target - frame);
        frame = target;
    };

    // At frame 1 the scale is about 0.5 + 1/30 = 0.53, which is under the 0.6 limit.
    stepTo(1);
    EXPECT_TRUE(object.ActiveSelf()) << "the first egg leaves on the first frame";
    EXPECT_FALSE(world->Object("Maker/Egg1").ActiveSelf());
    EXPECT_LT(scale(), 0.6f);
    stepTo(16); // 0.27 s
    EXPECT_NEAR(scale(), 1.0f, 0.1f);
    EXPECT_FALSE(egg.IsStartRolling);

    // The growing egg's lower edge meets the high ground's top, y = 3, at about 0.3 s. The routine
    // counted here is therefore due near 1.3 s.
    stepTo(46); // 0.77 s: through the high ground at 0.5 s
    EXPECT_TRUE(egg.IsStartRolling);
    EXPECT_EQ(rumbles(), 1u) << "the rumble waits 1 s after the landing";
    // The lower edge reaches the low ground's top, y = -1, at about 1.1 s, so this frame falls
    // between the second contact and the end of the first wait. A second rumble would show as a
    // count of 2.
    stepTo(76); // 1.27 s: the low ground, a second contact
    EXPECT_EQ(rumbles(), 1u) << "later ground contacts start nothing";
    stepTo(96); // 1.6 s: the rumble has started
    EXPECT_EQ(rumbles(), 0u);
    EXPECT_FALSE(egg.IsGoingDisable);
    EXPECT_NEAR(scale(), 1.5f, 1e-3f);

    // The height is 5 - 5t, so -4 is crossed at 1.8 s, frame 108. Shrinking takes 0.5 s and ends
    // near frame 138, which is why 129 still sees the egg and 149 does not.
    stepTo(114); // 1.9 s: below -4
    EXPECT_TRUE(egg.IsGoingDisable);
    stepTo(129);
    EXPECT_TRUE(object.ActiveSelf()) << "still shrinking";
    EXPECT_LT(scale(), 1.5f);
    stepTo(149);
    EXPECT_FALSE(object.ActiveSelf()) << "switched off once the shrinking has ended";
    EXPECT_NEAR(scale(), 0.5f, 1e-3f);

    // The maker's next release, at 10 s, takes this egg again: a fresh roll.
    stepTo(599);
    EXPECT_FALSE(object.ActiveSelf());
    stepTo(601);
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_FALSE(egg.IsGoingDisable);
    EXPECT_FALSE(egg.IsStartRolling);
    EXPECT_FALSE(world->Object("Maker/Egg1").ActiveSelf());
    EXPECT_TRUE(TestWorld::Errors().empty()) << "without a sound manager the egg rolls silently";
}

// The height of -1000 is never reached, since the roll ends at y = -5. Eggs stay active and the
// maker runs out of them.
TEST_F(ObstacleTest, AMakerReleasesEveryCoolTimeAndNothingWhileAllItsEggsRoll) {
    StartScene(Maker(-1000.0f));
    auto rolling = [&] {
        int n = 0;
        for (int i = 0; i < 3; ++i)
            n += world->Object(fmt::format("Maker/Egg{}", i)).ActiveSelf() ? 1 : 0;
        return n;
    };
    world->StepFrames(1);
    EXPECT_EQ(rolling(), 1);
    for (int release = 2; release <= 4; ++release) {
        SCOPED_TRACE(release);
        // Every pass covers 600 frames, split around the release: 598 end just before it and 2
        // just after. Release 2 is thus checked at frames 599 and 601, and release 4 finds no idle
        // egg, so the count stays 3.
        world->StepFrames(598);
        EXPECT_EQ(rolling(), std::min(release - 1, 3));
        world->StepFrames(2);
        EXPECT_EQ(rolling(), std::min(release, 3));
    }
    EXPECT_LT(world->Get<RollingEggMaker>("Maker").curMakeEggCoolTime, 1.0f) << "the timer restarts anyway";

    // Paused, the maker waits.
    eng::Time::TimeScale(0.0f);
    // Frees an egg first, so that a lack of eggs cannot explain why nothing is released during
    // 1200 frames, twice the cool time.
    world->Object("Maker/Egg0").SetActive(false);
    world->StepFrames(1200);
    EXPECT_FALSE(world->Object("Maker/Egg0").ActiveSelf());
}

// Switching a parent off and on normally brings back a child whose own flag is still set. The egg
// must have cleared its own flag while being disabled, or it would resume halfway down.
TEST_F(ObstacleTest, AnEggSwitchedOffWithItsParentMidRollDoesNotComeBackMidRoll) {
    StartScene(Maker(-4.0f));
    world->StepFrames(10);
    eng::GameObject& maker = world->Object("Maker");
    maker.SetActive(false);
    maker.SetActive(true);
    EXPECT_FALSE(world->Object("Maker/Egg0").ActiveSelf());
}

// The egg pushes an alive player away from itself; a player already hurt, dead or at the ending is
// left alone, and a player object without a controller costs one line.
TEST_F(ObstacleTest, ARollingEggPushesOnlyAnAlivePlayer) {
    for (const ePlayerState state : {ePlayerState::Hurt, ePlayerState::Dead, ePlayerState::Ending,
                                     ePlayerState::Waiting, ePlayerState::Alive}) {
        SCOPED_TRACE(static_cast<int>(state));
        StartScene(fmt::format("{}, {}", Maker(-4.0f, 1), PlayerBody));
        Player().SetPlayerState(state);
        // Level with the egg when it passes z = 1, where its height is 5 - 5 * 0.2 = 4. The 20
        // frames, 0.33 s, reach past that moment.
        world->Get<eng::CharacterController>("Player").GetTransform().Position({0.6f, 4.0f, 1.0f});
        world->StepFrames(20);
        // Waiting is left alone too: the egg asks for Alive instead of listing the states to skip.
        if (state != ePlayerState::Alive) {
            ExpectLeftAlone(Player(), state);
        } else {
            ExpectPushedFromThePath(Player());
        }
    }
}

TEST_F(ObstacleTest, APlayerTaggedObjectWithoutAControllerIsSkippedWithALine) {
    // The dummy stands exactly on the path at z = 1, so contact is certain, and the count of 1
    // also shows that it is not reported on every frame of overlap.
    StartScene(fmt::format(R"({}, {{"name": "Dummy", "tag": "Player", "position": [0, 4, 1], "components": [
        {{"type": "CharacterController", "Radius": 0.3, "Height": 1.2}}]}})",
                           Maker(-4.0f, 1)));
    world->StepFrames(20);
    EXPECT_EQ(TestWorld::ErrorsContaining(
                  "RollingEgg: the \"Player\"-tagged object Dummy has no player controller"),
              1u);
}

// Spin is turned 90 degrees about y, so its forward is +x, the direction the hit test expects. The
// component text carries its own trailing comma because the collider follows it in the list.
std::string Pillar(bool spinDir) {
    return fmt::format(R"({{"name": "Pillar", "position": [0, 1, 0], "components": [{}
        {{"type": "CapsuleCollider", "Radius": 0.5, "Height": 3, "IsTrigger": true}}],
        "children": [{{"name": "Spin", "rotation": [0, 90, 0]}}]}})",
                       spinDir ? R"({"type": "ThornPillar", "SpinDirTrans": "@Pillar/Spin#Transform"},)"
                               : R"({"type": "ThornPillar"},)");
}

TEST_F(ObstacleTest, AThornPillarThrowsAnAlivePlayerAlongItsSpinAndKills) {
    for (const ePlayerState state : {ePlayerState::Hurt, ePlayerState::Dead, ePlayerState::Alive}) {
        SCOPED_TRACE(static_cast<int>(state));
        StartScene(fmt::format("{}, {}", Pillar(true), PlayerBody));
        Player().SetPlayerState(state);
        WalkPlayerTo({0, 1, 0});
        if (state != ePlayerState::Alive) {
            ExpectLeftAlone(Player(), state); // a pillar cannot kill twice
        } else {
            ExpectHurt(Player(), Vector3{1, 0, 0}, true);
        }
    }
}

TEST_F(ObstacleTest, APillarWithoutItsSpinDirectionIsSkippedWithALine) {
    StartScene(fmt::format("{}, {}", Pillar(false), PlayerBody));
    Player().SetPlayerState(ePlayerState::Alive);
    WalkPlayerTo({0, 1, 0});
    EXPECT_EQ(TestWorld::ErrorsContaining("ThornPillar Pillar: SpinDirTrans is not set"), 1u);
    // Without a direction the pillar neither throws nor kills: the missing reference stops the hit
    // before the state changes.
    EXPECT_EQ(Player().State, ePlayerState::Alive);
}

} // namespace
