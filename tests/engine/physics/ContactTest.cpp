/*
 * Checks when physics contacts reach the components on both objects, using a Recorder on each side
 * that logs every callback. Objects are moved by a character controller or straight through their
 * transform, and each StepFrames(1) then compares the contacts with those of the frame before. A
 * new pair raises Enter, a lasting one Stay, and a parted one Exit. Recorder hooks let a handler
 * switch off or destroy its object, or throw, in the middle of the reporting.
 */
#include "engine/physics/Physics.h"
#include "tests/engine/physics/Recorder.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

// Downward part of each move, which keeps the walking character on the ground.
constexpr float Push = 2.0f / 60.0f;

// The player walks along +x through a trigger sphere at x = 5, one move per frame.
struct TriggerWalk {
    TestWorld tw;
    CharacterController& player;
    Recorder& playerLog;
    GameObject& egg;
    Recorder& eggLog;

    TriggerWalk()
        : player((MakeGround(tw), MakeCharacter(tw, {0, 0.08f, 0}))),
          playerLog(player.GetGameObject().AddComponent<Recorder>()),
          egg(MakeSphere(tw, "Egg", {5, 1, 0}, 0.5f, true)), eggLog(egg.AddComponent<Recorder>()) {}

    void Walk(int frames, float step = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            // Move only displaces the character. The trigger callbacks come from the frame stepped
            // after it.
            player.Move({step, -Push, 0});
            tw.StepFrames(1);
        }
    }
};

TEST(TriggerTest, EnterOncePerEntryAndExitOnLeavingToBothSides) {
    TriggerWalk w;
    w.Walk(30); // x = 3: not yet touching (capsule reaches 3.5, egg starts at 4.5)
    EXPECT_TRUE(w.playerLog.calls.empty() || w.playerLog.Count("TriggerEnter") == 0);
    w.Walk(20); // x = 5: inside
    EXPECT_EQ(w.playerLog.Count("TriggerEnter"), 1);
    EXPECT_EQ(w.eggLog.Count("TriggerEnter"), 1);
    EXPECT_EQ(w.eggLog.Of("TriggerEnter")[0].other, "Player");
    EXPECT_EQ(w.playerLog.Of("TriggerEnter")[0].other, "Egg");
    // Touching begins near x = 4, where the two radii of 0.5 meet, so about ten of these twenty
    // frames lie inside.
    EXPECT_GT(w.eggLog.Count("TriggerStay"), 5);
    EXPECT_EQ(w.eggLog.Count("TriggerExit"), 0);
    w.Walk(40); // x = 9: out again
    EXPECT_EQ(w.playerLog.Count("TriggerEnter"), 1);
    EXPECT_EQ(w.eggLog.Count("TriggerExit"), 1);
    EXPECT_EQ(w.playerLog.Count("TriggerExit"), 1);
    EXPECT_EQ(w.eggLog.Count("TriggerStay"), w.playerLog.Count("TriggerStay"));
    // Walking back in is a new entry.
    w.Walk(40, -0.1f);
    EXPECT_EQ(w.eggLog.Count("TriggerEnter"), 2);
    EXPECT_EQ(w.playerLog.Count("TriggerEnter"), 2);
    // Back at x = 5 the player is inside again, so the second entry has no exit yet.
    EXPECT_EQ(w.playerLog.Count("TriggerExit"), 1);
}

TEST(TriggerTest, StandingStillInsideKeepsStaying) {
    TriggerWalk w;
    w.Walk(50);
    const int before = w.eggLog.Count("TriggerStay");
    for (int i = 0; i < 20; ++i) {
        w.player.Move({0, -Push, 0});
        w.tw.StepFrames(1);
    }
    // Exactly one Stay per frame, even though the ground cancels the whole move.
    EXPECT_EQ(w.eggLog.Count("TriggerStay"), before + 20);
    EXPECT_EQ(w.eggLog.Count("TriggerExit"), 0);
}

TEST(TriggerTest, ObjectSwitchedOffInItsOwnEnterGetsNothingMore) {
    TriggerWalk w;
    // Switches the egg off from inside its own callback, while the pair is still being reported.
    w.eggLog.hook = [](Recorder& r, const Recorder::Call& c) {
        if (c.what == "TriggerEnter")
            r.GetGameObject().SetActive(false);
    };
    w.Walk(90);
    EXPECT_EQ(w.eggLog.calls.size(), 1u) << "only the enter";
    EXPECT_EQ(w.playerLog.Count("TriggerStay"), 0);
    EXPECT_EQ(w.playerLog.Count("TriggerExit"), 0)
        << "a collider that leaves the world ends its contacts silently";
    EXPECT_FALSE(Physics::CheckSphere({5, 1, 0}, 0.1f)) << "the egg left the world";
}

TEST(TriggerTest, PaidOutPickupDestroyedInItsEnter) {
    TriggerWalk w;
    w.eggLog.hook = [&](Recorder& r, const Recorder::Call& c) {
        // After this the references `egg` and `eggLog` in `w` dangle, so the checks below read
        // only the player's log.
        if (c.what == "TriggerEnter")
            w.tw.world().DestroyImmediate(r.GetGameObject());
    };
    w.Walk(90);
    EXPECT_EQ(w.playerLog.Count("TriggerStay") + w.playerLog.Count("TriggerExit"), 0);
    EXPECT_TRUE(TestWorld::Errors().empty());
}

TEST(TriggerTest, TransformMovedSphereEnteringAStandingCapsuleRaisesEnterOnBoth) {
    TestWorld tw;
    MakeGround(tw);
    CharacterController& player = MakeCharacter(tw, {0, 0.08f, 0});
    auto& playerLog = player.GetGameObject().AddComponent<Recorder>();
    GameObject& egg = MakeSphere(tw, "RollingEgg", {6, 1, 0}, 0.5f, true);
    auto& eggLog = egg.AddComponent<Recorder>();
    // Lets the scene settle, with the egg still far off. The player never calls Move here, so the
    // egg's transform alone has to bring about the contact.
    tw.StepFrames(3);
    // Stops at the first Enter. The cap of 60 steps of 0.1 would take the egg from x = 6 to 0, so
    // a missed contact ends the loop too.
    for (int i = 0; i < 60 && eggLog.Count("TriggerEnter") == 0; ++i) {
        egg.GetTransform().Translate({-0.1f, 0, 0}); // as a tween moves it, after Update
        tw.StepFrames(1);
    }
    EXPECT_EQ(eggLog.Count("TriggerEnter"), 1);
    EXPECT_EQ(playerLog.Count("TriggerEnter"), 1);
    EXPECT_EQ(playerLog.Of("TriggerEnter")[0].other, "RollingEgg");
    const float x = egg.GetTransform().Position().x;
    EXPECT_LE(x, 1.0f + 1e-3f);
    // The surfaces meet at x = 1.0, two radii of 0.5. With steps of 0.1 the first touching frame
    // is at 1.0 or, after rounding, 0.9. A value of 0.8 would mean a frame was missed.
    EXPECT_GT(x, 0.85f) << "found in the first frame of touching";
}

TEST(CollisionTest, MovedSolidColliderTouchingAStaticOneRaisesEnterAndStayWithTheNormal) {
    TestWorld tw;
    MakeGround(tw);
    GameObject& egg = MakeSphere(tw, "Egg", {0, 3, 0}, 0.5f, false);
    auto& eggLog = egg.AddComponent<Recorder>();
    auto& groundLog = tw.Object("Ground").AddComponent<Recorder>();
    for (int i = 0; i < 40; ++i) {
        const Vector3 p = egg.GetTransform().Position();
        // Falling 0.1 per frame from 3, the egg reaches 0.5 after 25 frames and then rests exactly
        // on the ground for about 15 more, enough for over ten Stays.
        egg.GetTransform().Position({p.x + 0.05f, std::max(0.5f, p.y - 0.1f), 0}); // lands, then rolls along
        tw.StepFrames(1);
    }
    ASSERT_EQ(eggLog.Count("CollisionEnter"), 1);
    ASSERT_EQ(groundLog.Count("CollisionEnter"), 1);
    const auto enter = eggLog.Of("CollisionEnter")[0];
    EXPECT_EQ(enter.other, "Ground");
    EXPECT_GE(enter.contacts, 1);
    EXPECT_LT(Vector3::Angle(enter.normal, Vector3::Up()), 0.5f) << "from the ground towards the egg";
    // Each side gets the normal that points towards itself, so the two are opposite.
    EXPECT_LT(Vector3::Angle(groundLog.Of("CollisionEnter")[0].normal, Vector3::Down()), 0.5f);
    EXPECT_GT(eggLog.Count("CollisionStay"), 10);
    EXPECT_EQ(eggLog.Count("CollisionExit"), 0);
    egg.GetTransform().Position({0, 3, 0});
    tw.StepFrames(1);
    EXPECT_EQ(eggLog.Count("CollisionExit"), 1);
    EXPECT_EQ(groundLog.Count("CollisionExit"), 1);
}

TEST(CollisionTest, BecomingATriggerWhileTouchingEndsTheCollisionAndEntersTheTrigger) {
    TestWorld tw;
    MakeGround(tw);
    // The centre is 0.05 lower than the radius, so the egg already overlaps the ground.
    GameObject& egg = MakeSphere(tw, "Egg", {0, 0.45f, 0}, 0.5f, false);
    auto& log = egg.AddComponent<Recorder>();
    // A small nudge makes the egg count as moved. A pair in which neither side moves raises
    // nothing.
    egg.GetTransform().Translate({0.01f, 0, 0});
    tw.StepFrames(1);
    ASSERT_EQ(log.Count("CollisionEnter"), 1);
    egg.GetComponent<SphereCollider>()->IsTrigger(true);
    egg.GetTransform().Translate({0.01f, 0, 0});
    tw.StepFrames(1);
    EXPECT_EQ(log.Count("CollisionExit"), 1);
    EXPECT_EQ(log.Count("TriggerEnter"), 1);
    EXPECT_EQ(log.calls.back().what, "TriggerEnter") << "the old contact ends first";
}

TEST(CollisionTest, ResidentPairsOfUnmovedCollidersRaiseNothing) {
    TestWorld tw;
    GameObject& ground = MakeGround(tw);
    auto& groundLog = ground.AddComponent<Recorder>();
    GameObject& crate = MakeBox(tw, "Crate", {0, 0.5f, 0}, {1, 1, 1});
    crate.GetComponent<BoxCollider>()->IsTrigger(true);
    tw.StepFrames(5);
    EXPECT_TRUE(groundLog.calls.empty()) << "neither side moves or is a body: nothing to report";
}

TEST(CollisionTest, HandlerExceptionsAreLoggedAndTheOtherSideStillHearsOfIt) {
    TriggerWalk w;
    w.playerLog.hook = [](Recorder&, const Recorder::Call& c) {
        if (c.what == "TriggerEnter")
            throw std::runtime_error("bad step");
    };
    w.Walk(50);
    EXPECT_EQ(TestWorld::ErrorsContaining("Exception in Recorder.OnTriggerEnter on 'Player': bad step"), 1u);
    // One side's exception must not cost the other side its callback, nor the thrower its later
    // Stays.
    EXPECT_EQ(w.eggLog.Count("TriggerEnter"), 1);
    EXPECT_GT(w.playerLog.Count("TriggerStay"), 0);
}

TEST(CollisionTest, NothingIsReportedWhileTheGameClockStands) {
    TriggerWalk w;
    w.tw.world().GetClock().TimeScale(0);
    // Move takes a displacement, not a speed, so the player still gets to x = 5 with the clock
    // stopped. The first frame that runs then finds it inside the egg and raises Enter.
    w.Walk(50);
    EXPECT_TRUE(w.eggLog.calls.empty());
    w.tw.world().GetClock().TimeScale(1);
    w.tw.StepFrames(1);
    EXPECT_EQ(w.eggLog.Count("TriggerEnter"), 1);
}

} // namespace
} // namespace eng::test
