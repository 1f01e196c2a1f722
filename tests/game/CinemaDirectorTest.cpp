/*
 * Plays the intro in a generated scene and follows it from shot to shot by the active shot object,
 * the director's index and the saved first-start flag. On a first start the shots run in order,
 * after which the title state is set and the flag cleared; a later start goes straight to the
 * title and drops the scenery. The fixture can start the game repeatedly on one save folder, which
 * is how the second start is tested. Other cases cover shot durations, hand-over under the closing
 * fade, the actor's placement and trigger, and skipping.
 */
#include "game/cinema/CinemaDirector.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/core/ProcessStatics.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/RegisterUiTypes.h"
#include "game/cinema/CinemaCam.h"
#include "game/cinema/CinemaPlayerActor.h"
#include "game/cinema/RegisterGameCinemaTypes.h"
#include "game/flow/GameManager.h"
#include "game/flow/RegisterGameFlowTypes.h"
#include "game/save/GameDataManager.h"
#include "game/save/RegisterGameSaveTypes.h"
#include "game/ui/RegisterGameUiTypes.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <optional>
#include <string>
#include <vector>

using eng::test::TestWorld;

namespace {

// The intro as the game scene holds it: the director outside its scenery, the shots and the actor
// inside it. `shots` are the CinemaCam components' extra fields, one entry per shot.
std::string SceneJson(const std::vector<std::string>& shots, bool screens = false) {
    std::string objects, list;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        // Each object ends with a comma because the Point and Actor entries follow it in the same
        // array. The reference list below stands alone in its array, so there the comma goes in
        // front of all entries but the first.
        objects += fmt::format(R"({{"name": "Shot{}", "components": [{{"type": "CinemaCam"{}{}}}]}},)", i,
                               shots[i].empty() ? "" : ", ", shots[i]);
        list += fmt::format(R"({}"@Intro/CinemaSpace/Shot{}#CinemaCam")", i ? ", " : "", i);
    }
    // The screens with only their fade cover, clear as the scene starts.
    const std::string ui =
        screens ? R"({"name": "Fade", "components": [{"type": "Image", "Color": [0, 0, 0, 0]}]},
        {"name": "UI", "components": [{"type": "UIManager", "FadeInOutImage": "@Fade#Image"}]},)"
                : "";
    return fmt::format(R"({{"objects": [{}
        {{"name": "GameData", "components": [{{"type": "GameDataManager"}}]}},
        {{"name": "Game", "components": [{{"type": "GameManager"}}]}},
        {{"name": "Intro", "components": [{{"type": "CinemaDirector", "CinemaSpace": "@Intro/CinemaSpace",
            "CinemaCamList": [{}], "PlayerActor": "@Intro/CinemaSpace/Actor#CinemaPlayerActor"}}],
         "children": [{{"name": "CinemaSpace", "children": [{}
            {{"name": "Point", "position": [4, 5, 6], "rotation": [0, 90, 0]}},
            {{"name": "Actor", "components": [{{"type": "Animator", "Controller": "$Anim/Intro/IntroActor"}},
                {{"type": "CinemaPlayerActor", "anim": "@Intro/CinemaSpace/Actor#Animator"}}],
             "children": [{{"name": "Body", "children": [{{"name": "Head"}}, {{"name": "WingL"}},
                                                         {{"name": "WingR"}}]}}]}}]}}]}}]}})",
                       ui, list, objects);
}

class CinemaDirectorTest : public ::testing::Test {
protected:
    // The types and the save folder must be in place before a world is built, because loading the
    // scene needs both.
    void SetUp() override {
        eng::RegisterAnimTypes(eng::TypeRegistry::Default());
        RegisterGameSaveTypes(eng::TypeRegistry::Default());
        RegisterGameFlowTypes(eng::TypeRegistry::Default());
        RegisterGameCinemaTypes(eng::TypeRegistry::Default());
        RegisterGameUiTypes(eng::TypeRegistry::Default());
        eng::RegisterUiTypes(eng::TypeRegistry::Default());
        eng::SaveStore::SetDirectory(folder.Path());
    }
    void TearDown() override {
        // The world is destroyed first, while the process statics its objects may use are still
        // there.
        world.reset();
        eng::ProcessStatics::ResetAll();
    }
    // A start of the game on the same save store.
    TestWorld& Start(const std::vector<std::string>& shots = {"", "", ""}, bool screens = false) {
        // Just the world is replaced. The save folder and the process statics carry over, so
        // another Start sees what the earlier one saved.
        world.reset();
        world.emplace(SceneJson(shots, screens));
        return *world;
    }
    // Looked up anew on each call, since Start destroys the director of the previous world.
    CinemaDirector& Director() { return world->Get<CinemaDirector>("Intro"); }
    // The shot whose object is active, or -1.
    int ActiveShot() {
        // Shots whose object is gone give a null pointer and are passed over, so this can also be
        // asked once the scenery has been removed.
        int active = -1;
        for (std::size_t i = 0; i < Director().CinemaCamList.size(); ++i)
            if (CinemaCam* cam = Director().CinemaCamList[i].Get();
                cam && cam->GetGameObject().ActiveSelf()) {
                EXPECT_EQ(active, -1) << "two shots at once";
                active = static_cast<int>(i);
            }
        return active;
    }
    // Counts 60 frames a second. The added half rounds to the nearest frame: 4.1 - 3.9 falls a
    // hair under 0.2 in floating point, and plain truncation would step 11 frames instead of 12.
    void StepSeconds(double seconds) { world->StepFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    eng::test::TempFolder folder;
    // Declared after the folder, so it is destroyed before it.
    std::optional<TestWorld> world;
};

TEST_F(CinemaDirectorTest, TheFirstStartPlaysTheShotsInOrderThenTheTitleAndALaterStartOnlyTheTitle) {
    Start();
    world->StepFrames(1);
    GameManager::Instance()->State = eGameState::Playing; // to see the title state come
    // Without the screens every shot hands over at once after its 3 s.
    std::vector<int> seen;
    // Looks at about 0.5, 3.5 and 6.5 s, well inside the three shots of 3 s, so a frame more or
    // less does not matter.
    for (double t : {0.5, 3.0, 3.0}) {
        StepSeconds(t);
        seen.push_back(ActiveShot());
        EXPECT_EQ(GameManager::Instance()->State, eGameState::Playing) << "the intro is still on";
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    StepSeconds(3.0);
    EXPECT_EQ(ActiveShot(), -1);
    // One past the last shot: the index still moves on when the list is finished.
    EXPECT_EQ(Director().currCamIdx, 3);
    EXPECT_EQ(GameManager::Instance()->State, eGameState::Title);
    EXPECT_FALSE(GameDataManager::Instance()->IsFirstGameStart());

    // The next start: the title at once, the scenery gone, no shot started.
    Start();
    world->StepFrames(1);
    EXPECT_EQ(GameManager::Instance()->State, eGameState::Title);
    EXPECT_EQ(Director().currCamIdx, -1) << "the director stops after putting up the title";
    // The scenery is looked for after one more frame, and by then the lookup of its path must
    // throw.
    world->StepFrames(1);
    EXPECT_THROW(world->Object("Intro/CinemaSpace"), std::logic_error);
    // The reference still counts as set although its object is destroyed; testing it as a bool is
    // what tells the two apart.
    EXPECT_TRUE(Director().CinemaCamList[0].IsSet());
    EXPECT_FALSE(Director().CinemaCamList[0]) << "the shots went with the scenery";
    // The text after the check is evaluated only on failure, when the list has a first entry.
    EXPECT_TRUE(TestWorld::Errors().empty()) << TestWorld::Errors().front();
}

TEST_F(CinemaDirectorTest, ShotsRunTheirOwnDurationsAndAnEmptyListFinishesAtOnce) {
    Start({R"("ActiveDuration": 1)", R"("ActiveDuration": 0.5, "UseFadeInOut": false)"});
    world->StepFrames(1);
    EXPECT_EQ(ActiveShot(), 0);
    StepSeconds(1.0);
    EXPECT_EQ(ActiveShot(), 1);
    StepSeconds(0.5);
    EXPECT_EQ(ActiveShot(), -1);
    EXPECT_FALSE(GameDataManager::Instance()->IsFirstGameStart());

    // The first part cleared the flag; without setting it again the next start would skip to the
    // title and not try the empty list.
    GameDataManager::Instance()->IsFirstGameStart(true);
    // The braces pass an empty list, not the default of three shots.
    Start({});
    world->StepFrames(1);
    // The first advance goes from -1 to 0, which is already the end of an empty list, so the intro
    // finishes and the flag is cleared.
    EXPECT_EQ(Director().currCamIdx, 0);
    EXPECT_FALSE(GameDataManager::Instance()->IsFirstGameStart());
}

TEST_F(CinemaDirectorTest, WithTheScreensAShotHandsOverWhenItsClosingFadeCoversTheScreen) {
    // The first shot runs 3 s from the start, under the start-up fade; its closing fade then covers the
    // screen in 1 s and holds it 1 s. The hand-over comes at the covered screen, or after the hold.
    struct Case {
        const char* early;
        double before, after; // seconds from the start
    };
    // The shot's 3 s and the 1 s of fading put the early hand-over at 4 s; with the 1 s hold the
    // late one comes at 5 s. Each is bracketed by a tenth of a second on both sides.
    for (const Case& c : {Case{"true", 3.9, 4.1}, Case{"false", 4.9, 5.1}}) {
        Start({fmt::format(R"("IsStartFadeOutFuncEarly": {})", c.early), ""}, true);
        world->StepFrames(1);
        StepSeconds(c.before);
        EXPECT_EQ(ActiveShot(), 0) << "early " << c.early;
        StepSeconds(c.after - c.before);
        EXPECT_EQ(ActiveShot(), 1) << "early " << c.early;
    }
}

TEST_F(CinemaDirectorTest, AnActorShotPlacesTheActorAtOnceAndFiresTheTriggerAfterItsDelay) {
    Start({"", R"("IsActorDoAction": true, "ActorDoActionDelay": 0.5,
                  "ActorSettingPoint": "@Intro/CinemaSpace/Point#Transform")"});
    world->StepFrames(1);
    eng::Animator& anim = world->Get<eng::Animator>("Intro/CinemaSpace/Actor");
    eng::Transform& actor = world->Object("Intro/CinemaSpace/Actor").GetTransform();
    StepSeconds(3.0);
    ASSERT_EQ(ActiveShot(), 1);
    // The actor already stands at Point, (4, 5, 6) turned by 90 degrees, while the trigger is
    // still waiting.
    EXPECT_EQ(actor.Position().x, 4.0f);
    EXPECT_EQ(actor.Position().z, 6.0f);
    EXPECT_NEAR(actor.EulerAngles().y, 90.0f, 1e-3f);
    // 0.4 s is inside the delay of 0.5 s, so the actor still idles; 0.2 s later the delay is over
    // and the trigger has changed the state.
    StepSeconds(0.4);
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo().IsName("Idle"));
    StepSeconds(0.2);
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo().IsName("Tumble"));
}

TEST_F(CinemaDirectorTest, TheSkipEndsTheIntroWithTheSceneryAndKeepsTheFirstStart) {
    Start();
    StepSeconds(1.0);
    ASSERT_EQ(ActiveShot(), 0);
    Director().RemoveCinemaSpace();
    world->StepFrames(1);
    EXPECT_THROW(world->Object("Intro/CinemaSpace"), std::logic_error);
    StepSeconds(10.0);
    // The call still moves the index from 0 to 1, but it must neither finish the intro nor clear
    // the first-start flag, so the intro can play at the next start.
    Director().ActiveteNextCam(); // a late hand-over after the skip
    EXPECT_EQ(Director().currCamIdx, 1);
    EXPECT_TRUE(GameDataManager::Instance()->IsFirstGameStart());
    Director().RemoveCinemaSpace(); // twice is harmless
}

} // namespace
