/*
 * Steps a small game world frame by frame and checks how the game manager moves between title,
 * playing, game over, resurrection and ending, and what each step does to player, cloud, saved
 * data and panels. Start builds a world and Climbing gives one with a run under way; a new Start
 * replaces the world, so references must be taken again, while saved data carries over. A frame
 * lasts 1/60 s, so delays are tested as frame counts. Panels appear at the end of waiting
 * routines, and tests follow them by counting the routines still running.
 */
#include "game/flow/GameManager.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Time.h"
#include "game/flow/GameConfig.h"
#include "game/map/ResourceManager.h"
#include "sdk/GameServices.h"
#include "services/OmbrixKit/SocialManager.h"
#include "tests/game/FlowFixture.h"

#include <cmath>
#include <limits>

using flowtest::FlowFixture;
using flowtest::Managers;

namespace {

class GameManagerTest : public FlowFixture {};

TEST_F(GameManagerTest, PlayingSpawnsTheSavedSelectionUnderTheSpawnAndWiresIt) {
    GameManager& gm = Start();
    EXPECT_EQ(gm.State, eGameState::Title) << "the start leaves the title to the intro";
    // Has to be set before Playing is entered, because that step reads the saved selection and
    // spawns the character.
    Data().SelectCharacterIdx(1);
    gm.SetGameState(eGameState::Playing);

    eng::GameObject& hero = *gm.CurrPlayerObj;
    EXPECT_EQ(hero.Name(), "Hero1");
    // The spawned character, its controller and its camera have to reach the other managers too;
    // the pointers below would otherwise stay on an earlier character or on none.
    EXPECT_EQ(hero.GetTransform().Parent(), &world->Object("Spawn").GetTransform());
    EXPECT_EQ(gm.PlayerController.Get(), hero.GetComponent<ThirdPersonController>());
    EXPECT_EQ(Player().CharacterIndex, 1);
    EXPECT_EQ(gm.PlayerTrans.Get(), &hero.GetTransform());
    EXPECT_EQ(GameMapManager::Instance()->PlayerTrans.Get(), &hero.GetTransform());
    EXPECT_EQ(UIManager::Instance()->PlayerCam.Get(),
              world->Object("Spawn/Hero1/Cam").GetComponent<eng::VirtualCamera>());
    EXPECT_FALSE(world->Object("TitleCharacter").ActiveSelf());
    EXPECT_EQ(Player().State, ePlayerState::Alive);
    EXPECT_EQ(gm.State, eGameState::Playing);
}

TEST_F(GameManagerTest, ASavedCharacterIndexOutsideTheListSpawnsCharacterZero) {
    // Two characters exist, so 0 and 1 are valid: the cases are one below the range, the first
    // index past it and one far beyond.
    for (int saved : {-1, 2, 99}) {
        GameManager& gm = Start();
        Data().SelectCharacterIdx(saved);
        gm.SetGameState(eGameState::Playing);
        EXPECT_EQ(gm.CurrPlayerObj->Name(), "Hero0") << saved;
        EXPECT_EQ(Player().CharacterIndex, 0) << saved;
        // Exactly one message per round: the error log starts over with the new world.
        EXPECT_EQ(eng::test::TestWorld::ErrorsContaining("outside the 2 playable characters"), 1u) << saved;
    }
}

TEST_F(GameManagerTest, TitleThenPlayingInOneFrameSpawnsAFreshCharacter) {
    GameManager& gm = Start();
    gm.SetGameState(eGameState::Playing);
    // A Ref follows the object's lifetime and turns false once the object is destroyed, which lets
    // the test watch the first character go.
    const eng::Ref<eng::GameObject> first = gm.CurrPlayerObj;

    gm.SetGameState(eGameState::Title);
    EXPECT_TRUE(world->Object("TitleCharacter").ActiveSelf());
    gm.SetGameState(eGameState::Playing); // same frame: the first character is only marked for destruction
    // The old character still exists at this moment, so the spawn must not take its presence as a
    // reason to keep it.
    EXPECT_NE(gm.CurrPlayerObj, first);
    // Ending the frame carries out the destruction; the manager's pointers must by then refer to
    // the new character and not go null with the old one.
    Frames(1);
    EXPECT_FALSE(first) << "the first character is gone at the end of the frame";
    ASSERT_TRUE(gm.CurrPlayerObj);
    EXPECT_EQ(Player().State, ePlayerState::Alive);
    EXPECT_EQ(gm.PlayerTrans.Get(), &gm.CurrPlayerObj->GetTransform());
}

TEST_F(GameManagerTest, TheDeadLineKillsStrictlyBelowTheCloudOrTheWorldLine) {
    struct Case {
        float playerY, cloudY;
        bool settingTime, arrived, dies;
    };
    // The line is the higher of the cloud and -20. With the cloud at 0, -0.01 dies; with the cloud
    // at -50, -20 lives and -20.01 dies. At -30 the player would be below either line, but the
    // setting time or having arrived at the finish suspends the test.
    for (const Case& c :
         {Case{0.0f, 0.0f, false, false, false}, Case{-0.01f, 0.0f, false, false, true},
          Case{-20.0f, -50.0f, false, false, false}, Case{-20.01f, -50.0f, false, false, true},
          Case{-30.0f, 0.0f, true, false, false}, Case{-30.0f, 0.0f, false, true, false}}) {
        GameManager& gm = Climbing();
        gm.IsGameSettingTime = c.settingTime;
        gm.IsArriveFinishGround = c.arrived;
        // Stops the cloud so that it stays exactly where the case puts it; a rise within the frame
        // would upset the equal-height case.
        Cloud().IsMovingUp = false;
        Cloud().GetTransform().Position({0.0f, c.cloudY, 0.0f});
        PutPlayer(c.playerY);
        Frames(1);
        EXPECT_EQ(gm.State, c.dies ? eGameState::GameOver : eGameState::Playing)
            << c.playerY << " " << c.cloudY;
        EXPECT_EQ(Player().State, c.dies ? ePlayerState::Dead : ePlayerState::Alive) << c.playerY;
    }
}

TEST_F(GameManagerTest, KillPlayerInGameOverOrEndingChangesNothing) {
    for (eGameState state : {eGameState::GameOver, eGameState::Ending}) {
        GameManager& gm = Climbing();
        // Assigned directly and not through SetGameState, so no entry steps run and a routine
        // counted below could only come from KillPlayer.
        gm.State = state;
        // Serves as a marker: a KillPlayer that took effect would turn it into Dead.
        Player().State = ePlayerState::Ending;
        gm.KillPlayer();
        EXPECT_EQ(gm.State, state);
        EXPECT_EQ(Player().State, ePlayerState::Ending);
        EXPECT_EQ(RoutinesOfGame(), 0u);
    }
}

TEST_F(GameManagerTest, TheClimbAndTheCloudStartStrictlyAboveTheStartHeight) {
    GameManager& gm = Start();
    gm.SetGameState(eGameState::Playing);
    // Exactly the start height of 17, which is not yet a climb, however many frames pass.
    PutPlayer(17.0f);
    Frames(3);
    EXPECT_FALSE(gm.IsGameStart);
    EXPECT_FALSE(Cloud().IsMovingUp);

    PutPlayer(17.01f);
    Frames(1);
    EXPECT_TRUE(gm.IsGameStart);
    EXPECT_TRUE(Cloud().IsMovingUp) << "the cloud starts in the frame of the climb";
    // The frame that detects the climb does not add its own time, so the clock shows one frame
    // only after the next.
    EXPECT_EQ(gm.CurrPlayTime, 0.0f) << "height and time count from the next frame";
    Frames(1);
    EXPECT_FLOAT_EQ(gm.CurrPlayTime, 1.0f / 60.0f);

    // With the cloud switched off in the manager's fields, the climb must still begin; only the
    // cloud stays down.
    GameManager& calm = Start(Managers().Game(R"(, "IsCloudActivate": false)"));
    calm.SetGameState(eGameState::Playing);
    PutPlayer(30.0f);
    Frames(2);
    EXPECT_TRUE(calm.IsGameStart);
    EXPECT_FALSE(Cloud().IsMovingUp);
}

TEST_F(GameManagerTest, WaitingPlayKeepsTheDeathTestButHoldsTheClimbAndTheClock) {
    GameManager& gm = Start();
    gm.SetGameState(eGameState::Playing);
    gm.SetIsWaitPlaying(true);
    EXPECT_TRUE(Player().IsWaitPlaying);
    // Well above the start height, so only the waiting flag keeps the climb from starting.
    PutPlayer(40.0f);
    Frames(3);
    EXPECT_FALSE(gm.IsGameStart);
    EXPECT_EQ(gm.CurrPlayTime, 0.0f);
    // A death before the climb and without a life leads straight to a new run. Marking the climb
    // as started makes this one end in GameOver, where the state can be checked.
    gm.IsGameStart = true;
    // Below the world line of -20, the line that applies while the cloud is still lower.
    PutPlayer(-25.0f);
    Frames(1);
    EXPECT_EQ(gm.State, eGameState::GameOver);
}

TEST_F(GameManagerTest, HeightIsWholeMetersAboveTheStartCappedAtTheMaximum) {
    struct Case {
        float y;
        int meters;
    };
    // Two units above 17 make a meter: 18.9 gives 0.95 and counts as 0, 19 gives 1, and 1294.5
    // gives 638.75 and counts as 638. 5000 would be 2491 m and is capped at 638.
    for (const Case& c : {Case{18.9f, 0}, Case{19.0f, 1}, Case{1294.5f, 638}, Case{5000.0f, 638}}) {
        GameManager& gm = Climbing();
        Cloud().IsMovingUp = false;
        PutPlayer(18.0f);
        // Clears what the climb has counted so far, so that the values below come from this case
        // alone.
        gm.CurrBestHeight = 0;
        gm.CurrBestTime = 0.0f;
        // Lets the clock run at 0 m first, so that the time stored with a new height can be told
        // from zero.
        Frames(5);
        const float before = gm.CurrPlayTime;
        PutPlayer(c.y);
        Frames(1);
        EXPECT_EQ(gm.CurrBestHeight, c.meters) << c.y;
        // The best time is taken before the frame's own duration is added to the clock. At 0 m
        // there is no new best height, so it remains 0.
        EXPECT_EQ(gm.CurrBestTime, c.meters > 0 ? before : 0.0f) << "the time before this frame's is kept";
        PutPlayer(18.0f);
        Frames(1);
        EXPECT_EQ(gm.CurrBestHeight, c.meters) << "the best height never falls";
    }
}

TEST_F(GameManagerTest, TheBaseCampGoesOnlyOnceTheCloudIsAbove30) {
    GameManager& gm = Climbing();
    // Keeps the player above the cloud's 30.5, since a death would end the run in the middle of
    // the test.
    PutPlayer(40.0f);
    Cloud().IsMovingUp = false;
    // Exactly 30 is not enough; the camp disappears only once the cloud is strictly higher.
    Cloud().GetTransform().Position({0.0f, 30.0f, 0.0f});
    Frames(1);
    EXPECT_TRUE(world->Object("BaseCamp").ActiveSelf());
    Cloud().GetTransform().Position({0.0f, 30.5f, 0.0f});
    Frames(1);
    EXPECT_FALSE(world->Object("BaseCamp").ActiveSelf());
    gm.Init();
    EXPECT_TRUE(world->Object("BaseCamp").ActiveSelf()) << "the run reset brings it back";
}

TEST_F(GameManagerTest, ADeathBeforeTheClimbStartsANewRunAtOnceWithoutRecords) {
    GameManager& gm = Start();
    gm.SetGameState(eGameState::Playing);
    // A saved best of 5 against a run height of 9 would be a new record, so the unchanged 5 shows
    // that recording was skipped.
    Data().BestHeight(5);
    gm.CurrBestHeight = 9; // a height that must not be recorded
    gm.KillPlayer();
    EXPECT_TRUE(StepUntilState(eGameState::Playing)) << "the new run is set up behind the fade";
    EXPECT_EQ(Player().State, ePlayerState::Alive);
    EXPECT_EQ(Data().BestHeight(), 5);
    EXPECT_EQ(gm.CurrBestHeight, 0);
    EXPECT_EQ(RoutinesOfGame(), 0u) << "no panel";
}

TEST_F(GameManagerTest, ADeathWithALifeAsksAfterOneAndAHalfSecondsAndRecordsNothing) {
    // Holding a life matters more than whether the climb had begun: both cases end in the question
    // and neither starts a new run by itself.
    for (bool climbed : {false, true}) {
        GameManager& gm = climbed ? Climbing() : Start();
        if (!climbed)
            gm.SetGameState(eGameState::Playing);
        Data().LifeCount(1);
        gm.CurrBestHeight = 9;
        gm.KillPlayer();
        EXPECT_EQ(gm.State, eGameState::GameOver) << climbed;
        // The run height of 9 would beat the saved 0, but while the player may still resume, the
        // run is not over and its records wait.
        EXPECT_EQ(Data().BestHeight(), 0) << climbed;
        EXPECT_EQ(RoutinesOfGame(), 1u);
        // 1.5 s are 90 frames. Looking at 89 and again at 91 leaves one frame on each side for
        // float rounding in the wait.
        Frames(89);
        EXPECT_EQ(RoutinesOfGame(), 1u) << "still waiting at 89 frames";
        Frames(2);
        EXPECT_EQ(RoutinesOfGame(), 0u) << "the question is up";
    }
}

TEST_F(GameManagerTest, TheEndingEntryStepsPauseTheRunAndResetTheCloud) {
    GameManager& gm = Climbing();
    // Gives the cloud time to leave its start height of -50, without which the reset below would
    // prove nothing.
    Frames(30);
    ASSERT_GT(CloudY(), -50.0f);
    gm.SetGameState(eGameState::Ending);
    EXPECT_EQ(CloudY(), -50.0f);
    EXPECT_FALSE(Cloud().IsMovingUp);
    EXPECT_EQ(Player().State, ePlayerState::Ending);
    EXPECT_TRUE(gm.IsEnding);
    EXPECT_TRUE(gm.IsWaitPlaying);
    EXPECT_TRUE(Player().IsWaitPlaying);
    const float time = gm.CurrPlayTime;
    Frames(10);
    EXPECT_EQ(gm.CurrPlayTime, time) << "the frame work is paused";

    // After an ordinary death this life would bring up the question; the end of a finished run has
    // to ignore it.
    Data().LifeCount(1);
    gm.SetGameState(eGameState::GameOver);
    EXPECT_EQ(RoutinesOfGame(), 1u) << "the ending never asks the check-point question";
    Frames(122);
    EXPECT_EQ(RoutinesOfGame(), 0u) << "the game-over panel after 2 s";
}

TEST_F(GameManagerTest, TheRunResetClearsTheRun) {
    GameManager& gm = Climbing();
    // This and the next lines move the run's fields off their reset values, so that Init has
    // something to clear.
    PutPlayer(60.0f);
    Frames(10);
    gm.GetEgg(3);
    gm.IsArriveFinishGround = true;
    gm.IsEnding = true;
    gm.SetIsWaitPlaying(true);
    gm.Init();
    EXPECT_EQ(gm.CurrBestHeight, 0);
    EXPECT_EQ(gm.CurrPlayTime, 0.0f);
    EXPECT_EQ(gm.CurrBestTime, 0.0f);
    EXPECT_FALSE(gm.IsGameStart);
    EXPECT_FALSE(gm.IsArriveFinishGround);
    EXPECT_EQ(gm.CurrCollectEggCount, 0);
    EXPECT_FALSE(gm.IsEnding);
    EXPECT_FALSE(gm.IsWaitPlaying);
    EXPECT_FALSE(Player().IsWaitPlaying);
    // Init leaves the player in Resurrection, not Alive; coming alive is a later step of entering
    // play.
    EXPECT_EQ(Player().State, ePlayerState::Resurrection);
    EXPECT_EQ(CloudY(), -50.0f);
}

TEST_F(GameManagerTest, EggsGoIntoTheSavedRunAtOnce) {
    GameManager& gm = Climbing();
    // Eggs add up, 1 + 5 = 6, and each pickup also updates the stored record without waiting for a
    // check point.
    gm.GetEgg(1);
    gm.GetEgg(5);
    EXPECT_EQ(gm.CurrCollectEggCount, 6);
    EXPECT_EQ(Data().SaveData().CurrCollectEggCount, 6);
}

TEST_F(GameManagerTest, TheDevelopmentKeyNStartsPlayingFromTheTitle) {
    for (bool ui : {true, false}) {
        GameManager& gm = Start(ui ? Managers() : Managers().NoUi());
        world->world().GetInput().KeyDown(eng::KeyCode::N);
        Frames(1);
        // The state can change before the character is there, so the wait is for a living player.
        // The controller is tested first because it is null until the spawn.
        ASSERT_TRUE(StepUntil([&] { return gm.PlayerController && Player().State == ePlayerState::Alive; }))
            << ui;
        EXPECT_EQ(gm.State, eGameState::Playing) << ui;
    }
}

TEST_F(GameManagerTest, SkippingTheTitleOrTheMapEditorStartsPlaying) {
    struct Case {
        const char* fields;
        const char* hero;
    };
    // In the map editor the character comes from the manager's own field instead of the saved
    // selection; 5 lies outside the two characters and falls back to Hero0.
    for (const Case& c : {Case{R"(, "IsSkipTitle": true)", "Hero0"},
                          Case{R"(, "IsMapEditorScene": true, "SpawnCharacterIdx": 1)", "Hero1"},
                          Case{R"(, "IsMapEditorScene": true, "SpawnCharacterIdx": 5)", "Hero0"}}) {
        // Left over as if an earlier session had saved at a check point. These direct starts begin
        // a fresh run, so the flag has to be cleared.
        eng::SaveStore::Default().Write("IsLoadData", true);
        GameManager& gm = Start(Managers().Game(c.fields));
        EXPECT_EQ(gm.State, eGameState::Playing) << c.fields;
        ASSERT_TRUE(gm.CurrPlayerObj) << c.fields;
        EXPECT_EQ(gm.CurrPlayerObj->Name(), c.hero);
        EXPECT_EQ(Player().State, ePlayerState::Alive);
        EXPECT_FALSE(Data().IsLoadData());
    }
    // In the editor a fall below the line is no death.
    GameManager& editor = Start(Managers().Game(R"(, "IsMapEditorScene": true)"));
    // Far below the world line of -20, which would kill the player outside the editor.
    PutPlayer(-100.0f);
    Frames(1);
    EXPECT_EQ(editor.State, eGameState::Playing);
    EXPECT_EQ(Player().State, ePlayerState::Alive);
}

class RecordsTest : public FlowFixture {};

TEST_F(RecordsTest, ABestHeightOrAFasterTimeAtItIsARecord) {
    struct Case {
        int runHeight;
        float runTime;
        bool record;
        int savedHeight;
        float savedTime;
        bool reported;
    };
    // The saved best is 10 m in 30 s. 11 m wins although it took 50 s; 10 m in 20 s wins on time;
    // an equal time or a lower height does not, however fast. Only a greater height is reported to
    // the leaderboard, so the faster run at 10 m is a record without a report.
    for (const Case& c : {Case{11, 50.0f, true, 11, 50.0f, true}, Case{10, 20.0f, true, 10, 20.0f, false},
                          Case{10, 30.0f, false, 10, 30.0f, false}, Case{9, 1.0f, false, 10, 30.0f, false}}) {
        GameManager& gm = Start();
        Frames(3); // the sign-in answers
        Data().BestHeight(10);
        Data().BestTime(30.0f);
        gm.CurrBestHeight = c.runHeight;
        gm.CurrBestTime = c.runTime;
        EXPECT_EQ(gm.RecordBestScore(), c.record) << c.runHeight << " " << c.runTime;
        EXPECT_EQ(Data().BestHeight(), c.savedHeight);
        EXPECT_EQ(Data().BestTime(), c.savedTime);
        // The report does not arrive within the call, so the scores are read a few frames later.
        Frames(2);
        const auto scores = sdk::GameServices::Scores(std::string(GameConfig::LeaderBoardTopCoreKey));
        EXPECT_EQ(!scores.empty(), c.reported) << c.runHeight << " " << c.runTime;
        if (c.reported && !scores.empty()) {
            EXPECT_EQ(scores.front().value, 11);
        }
    }
    // In the map editor nothing is recorded, even at 100 m; the 10 is what the last case above
    // left in the store.
    GameManager& editor = Start(Managers().Game(R"(, "IsMapEditorScene": true)"));
    editor.CurrBestHeight = 100;
    EXPECT_FALSE(editor.RecordBestScore());
    EXPECT_EQ(Data().BestHeight(), 10);
}

TEST_F(RecordsTest, AClosedSocialManagerSkipsTheReportButNotTheRecord) {
    GameManager& gm = Start();
    OmbrixKit::SocialManager* social = OmbrixKit::SocialManager::Instance();
    ASSERT_NE(social, nullptr);
    // Once destroyed, the social manager is not created again on request, so Instance() gives null
    // and the report must be skipped before it is used.
    world->world().DestroyImmediate(social->GetGameObject());
    ASSERT_EQ(OmbrixKit::SocialManager::Instance(), nullptr) << "gone for the rest of the process";
    gm.CurrBestHeight = 12;
    EXPECT_TRUE(gm.RecordBestScore());
    EXPECT_EQ(Data().BestHeight(), 12);
}

TEST_F(RecordsTest, TheTierRisesToTheLastReachedPositionAndNeverFalls) {
    struct Case {
        int savedTier, bestHeight;
        bool rises;
        int tier;
    };
    // Best heights of 10, 20 and 40 are enough for tiers 1, 2 and 3, and one call can skip a tier:
    // 25 goes from 0 to 2, 40 from 1 to 3. A saved -4 still rises normally, while 99, above the
    // tiers reached here, is kept and not pulled down.
    for (const Case& c :
         {Case{0, 9, false, 0}, Case{0, 10, true, 1}, Case{0, 25, true, 2}, Case{1, 40, true, 3},
          Case{3, 100, false, 3}, Case{-4, 20, true, 2}, Case{99, 100, false, 99}}) {
        GameManager& gm = Start();
        Data().TierLevel(c.savedTier);
        Data().BestHeight(c.bestHeight);
        EXPECT_EQ(gm.RecordNewTier(), c.rises) << c.savedTier << " " << c.bestHeight;
        EXPECT_EQ(Data().TierLevel(), c.tier) << c.savedTier << " " << c.bestHeight;
    }
}

TEST_F(RecordsTest, TheEndOfARunShowsItsPanelsAfterTheirWaitsAndBanksTheEggs) {
    struct Case {
        int runHeight;
        int panelFrames; // the new-rank panel adds its 3 s to the 2 s delay
    };
    // 5 m reaches no tier and waits only the 2 s delay, 120 frames. 15 m reaches tier 1, so the
    // rank panel's 3 s come on top: 300 frames.
    for (const Case& c : {Case{5, 120}, Case{15, 300}}) {
        GameManager& gm = Climbing();
        gm.CurrBestHeight = c.runHeight;
        gm.CurrCollectEggCount = 4;
        gm.FinishCurrentGame();
        // Read right after the call, without a frame in between: leaving during the waits must not
        // cost the player the record.
        EXPECT_EQ(Data().BestHeight(), c.runHeight) << "the records come before any panel";
        EXPECT_EQ(RoutinesOfGame(), 1u);
        Frames(c.panelFrames - 1);
        EXPECT_EQ(RoutinesOfGame(), 1u) << c.runHeight;
        Frames(2);
        EXPECT_EQ(RoutinesOfGame(), 0u) << c.runHeight;
        // Banking adds to the saved total and does not replace it: 10 + 4 = 14.
        Data().EggCoin(10);
        gm.AddCurrCollectEggToTotalEggCoin();
        EXPECT_EQ(Data().EggCoin(), 14);
    }
}

TEST_F(RecordsTest, WithoutTheScreensTheRecordsAreTakenAndTheEggsStillBanked) {
    GameManager& gm = Climbing(Managers().NoUi());
    gm.CurrBestHeight = 15;
    gm.CurrCollectEggCount = 3;
    // With no screens to wait for, height and tier are recorded within the call and no routine is
    // started.
    gm.FinishCurrentGame();
    EXPECT_EQ(Data().BestHeight(), 15);
    EXPECT_EQ(Data().TierLevel(), 1);
    EXPECT_EQ(RoutinesOfGame(), 0u) << "no panel without the screens";
    gm.AddCurrCollectEggToTotalEggCoin();
    EXPECT_EQ(Data().EggCoin(), 3);
}

TEST_F(RecordsTest, ThePanelRoutinesStopSafelyWhenTheScreensGoDuringTheWait) {
    for (bool newTier : {false, true}) {
        GameManager& gm = Climbing();
        gm.CurrBestHeight = newTier ? 15 : 5;
        gm.FinishCurrentGame();
        // Removes the screens while the routine is waiting, so it has to look for them again after
        // its wait and not rely on a pointer taken before.
        world->world().DestroyImmediate(world->Object("UI"));
        // Longer than the 300 frames of the longest wait, so both kinds of routine have reached
        // their end.
        Frames(400);
        EXPECT_EQ(RoutinesOfGame(), 0u) << newTier;
    }
}

class CheckPointTest : public FlowFixture {
protected:
    // The respawn point is a child, so its offset (1, 2, 0) adds to (3, 50, 4): the tests below
    // expect the player at (4, 52, 4), turned 90 degrees about y.
    static constexpr const char* Point = R"(, {"name": "Point", "tag": "CheckPoint", "position": [3, 50, 4],
        "components": [{"type": "CheckPoint", "RespawnPoint": "@Point/Respawn"}],
        "children": [{"name": "Respawn", "position": [1, 2, 0], "rotation": [0, 90, 0]}]})";
    CheckPoint& ThePoint() { return world->Get<CheckPoint>("Point"); }
};

TEST_F(CheckPointTest, TheSaveKeepsTheRunAtTheRespawnPointAndShowsItsEffect) {
    GameManager& gm = Climbing(Managers().Objects(Point));
    // (51 - 17) / 2 gives the best height of 17 m expected in the record.
    PutPlayer(51.0f);
    Frames(30);
    gm.GetEgg(2);
    gm.SaveGame(ThePoint());

    const GameDataManager::SaveGameData saved = Data().SaveData();
    // The record takes the respawn point's place and not the player's own, so a resumed run starts
    // from a fixed spot.
    EXPECT_EQ(saved.CurrPosition, eng::Vector3(4, 52, 4));
    EXPECT_NEAR(saved.CurrRotation.y, 90.0f, 1e-3f);
    EXPECT_EQ(saved.CurrPlayTime, gm.CurrPlayTime);
    EXPECT_EQ(saved.CurrBestTime, gm.CurrBestTime);
    EXPECT_EQ(saved.CurrBestHeight, 17);
    EXPECT_EQ(saved.CurrCloudHeight, CloudY());
    EXPECT_EQ(saved.CurrCollectEggCount, 2);
    EXPECT_TRUE(Data().IsLoadData());
    EXPECT_EQ(Player().LastSavePointHeight, 50.0f) << "the point's own height, not its respawn point's";
    const auto& fx = ResourceManager::Instance()->CurrUseFX_ActiveSavePoint;
    ASSERT_EQ(fx.size(), 1u);
    EXPECT_TRUE(fx[0]->GetGameObject().ActiveSelf());
    // The effect belongs at the check point itself, not at the respawn point beside it.
    EXPECT_EQ(fx[0]->GetTransform().Position(), eng::Vector3(3, 50, 4));
}

TEST_F(CheckPointTest, AcceptingTheQuestionResumesAtTheCheckPointWithTheCloudRising) {
    GameManager& gm = Climbing(Managers().Objects(Point));
    PutPlayer(60.0f);
    Frames(60);
    gm.GetEgg(1);
    gm.SaveGame(ThePoint());
    const float savedCloud = CloudY();
    Data().LifeCount(1);
    // Lets cloud and clock run on past the save, so that the restored cloud height and the kept
    // play time can be told apart below.
    Frames(60);
    gm.GetEgg(1); // taken after the save: the record keeps it
    const float timeOfDeath = gm.CurrPlayTime;
    gm.KillPlayer();
    // Passes the 90 frames before the question; the answer is then given by calling what accepting
    // it leads to.
    Frames(100);
    gm.Resurrection(true); // the accepting answer
    ASSERT_TRUE(StepUntilState(eGameState::Playing));

    EXPECT_EQ(Player().State, ePlayerState::Alive);
    EXPECT_EQ(gm.PlayerTrans->Position(), eng::Vector3(4, 52, 4));
    // Loading sets this to the height where the player reappears, 52, whereas the save had set it
    // to the check point's own 50.
    EXPECT_EQ(Player().LastSavePointHeight, 52.0f);
    EXPECT_NEAR(Player().BodyTrans->EulerAngles().y, 90.0f, 1e-3f);
    // Put back at the saved height and rising at once (during a fade's hold it climbs on).
    EXPECT_GE(CloudY(), savedCloud);
    // The margin covers the cloud's climb during the fade; without the reset it would go on from
    // its height at the time of death.
    EXPECT_LE(CloudY(), savedCloud + 6.0f);
    EXPECT_TRUE(Cloud().IsMovingUp);
    EXPECT_TRUE(gm.IsGameStart);
    EXPECT_EQ(gm.CurrPlayTime, timeOfDeath) << "the clock goes on from the death";
    EXPECT_EQ(gm.CurrCollectEggCount, 2);
    // Loading uses the flag up, so a later start does not resume the same save again.
    EXPECT_FALSE(Data().IsLoadData());
}

TEST_F(CheckPointTest, ANewRunResetsTheSavedRunAndWithoutTheMapStillClearsTheLife) {
    for (bool map : {true, false}) {
        GameManager& gm = Climbing((map ? Managers() : Managers().NoMap()).Objects(Point));
        gm.SaveGame(ThePoint());
        Data().LifeCount(1);
        Data().AddInGameEggCoin(7, true, false);
        // Entering this state directly starts a new run, in contrast to the accepting answer,
        // although a saved run and a life are there.
        gm.SetGameState(eGameState::Resurrection);
        EXPECT_TRUE(StepUntilState(eGameState::Playing)) << map;
        EXPECT_EQ(Data().LifeCount(), 0) << map;
        EXPECT_FALSE(Data().IsLoadData()) << map;
        if (!map) {
            EXPECT_TRUE(Data().EggCoinDictContainKey(7)) << "without the map the layout stays";
        }
        // True only without the map: there the saved position survives, while with the map the
        // record goes back to its defaults.
        EXPECT_EQ(Data().SaveData().CurrPosition == eng::Vector3(4, 52, 4), !map) << "the record stays";
    }
}

TEST_F(CheckPointTest, WithoutTheScreensTheResurrectionResetsAtOnceAndWritesNothing) {
    GameManager& gm = Climbing(Managers().NoUi().Objects(Point));
    gm.SaveGame(ThePoint());
    Data().LifeCount(1);
    gm.Resurrection(false);
    // Without screens there is no fade to wait behind, so the state is already Playing when the
    // call returns.
    EXPECT_EQ(gm.State, eGameState::Playing);
    EXPECT_FALSE(gm.IsGameStart);
    // This path resets the run in memory only; the life and the load flag set up above stay in the
    // store.
    EXPECT_EQ(Data().LifeCount(), 1);
    EXPECT_TRUE(Data().IsLoadData());
}

TEST_F(CheckPointTest, LoadingWithoutTheScreensStillLoads) {
    GameManager& gm = Climbing(Managers().NoUi().Objects(Point));
    gm.SaveGame(ThePoint());
    // Puts the world back to a fresh run first, so the position checked below can only come from
    // the load.
    gm.Init();
    gm.LoadGame();
    EXPECT_EQ(gm.PlayerTrans->Position(), eng::Vector3(4, 52, 4));
    // A loaded run counts as already climbing, so it does not have to cross the start height
    // again.
    EXPECT_TRUE(gm.IsGameStart);
    EXPECT_FALSE(Data().IsLoadData());
}

TEST_F(CheckPointTest, ASavedRunThatIsNotANumberStartsANewRun) {
    // A damaged or edited store: numbers too large for a float read as infinite.
    for (const char* bad :
         {R"("CurrPosition": [1e300, 0, 0], "CurrRotation": [0, 90, 0], "CurrCloudHeight": 0)",
          R"("CurrPosition": [4, 52, 4], "CurrRotation": [0, -1e300, 0], "CurrCloudHeight": 0)",
          R"("CurrPosition": [4, 52, 4], "CurrRotation": [0, 90, 0], "CurrCloudHeight": 1e300)"}) {
        GameManager& gm = Climbing(Managers().Objects(Point));
        // In the format string a doubled brace stands for a literal one; the remaining pair takes
        // the damaged fields, and the result is a complete record.
        const std::string record =
            fmt::format(R"({{{}, "CurrPlayTime": 3, "CurrBestTime": 2, "CurrBestHeight": 5,
            "IsFalling": false, "CurrCollectEggCount": 1}})",
                        bad);
        // Goes straight to the database as text, since 1e300 exceeds a float's range of about
        // 3.4e38 and could not be held by the record type itself.
        ASSERT_TRUE(eng::SaveStore::Default().Database()->Put(eng::StoreTable::Entries, "SaveData", record));
        const GameDataManager::SaveGameData damaged = Data().SaveData();
        // Each case damages one of these three fields, so at least one must be non-finite.
        // Otherwise the load would meet a sound record and the test would prove nothing.
        ASSERT_FALSE(std::isfinite(damaged.CurrPosition.x) && std::isfinite(damaged.CurrRotation.y) &&
                     std::isfinite(damaged.CurrCloudHeight))
            << "the store hands the damaged value on: " << bad;
        // The life and the load flag are set so that their clearing shows a real new run and not
        // merely a load that was given up.
        Data().LifeCount(1);
        Data().IsLoadData(true);
        gm.Init();
        gm.LoadGame();
        EXPECT_EQ(eng::test::TestWorld::ErrorsContaining("that is not a number; starting a new run"), 1u)
            << bad;
        EXPECT_FALSE(gm.IsGameStart) << bad;
        EXPECT_EQ(Data().LifeCount(), 0);
        EXPECT_FALSE(Data().IsLoadData());
        EXPECT_EQ(Data().SaveData().CurrCloudHeight, -50.0f);
        // The damaged position must not reach the transform, even for the case in which x is
        // infinite.
        EXPECT_TRUE(std::isfinite(gm.PlayerTrans->Position().x));
    }
}

TEST_F(CheckPointTest, WithoutTheSaveManagerTheCheckPointSavesNothing) {
    GameManager& gm = Climbing(Managers().NoSave().Objects(Point));
    // A marker no save at this point would produce: a completed one would set 50. Finding it
    // unchanged shows that the call stopped before touching player or effect.
    Player().LastSavePointHeight = -100.0f;
    gm.SaveGame(ThePoint());
    EXPECT_EQ(Player().LastSavePointHeight, -100.0f);
    EXPECT_TRUE(ResourceManager::Instance()->CurrUseFX_ActiveSavePoint.empty());
}

} // namespace
