// One run through the real flow objects, with teleports in place of the climbing and direct calls where
// the screens' buttons and the player's check-point contact will call in: title, start, a check point,
// a death under the cloud, the return to the check point, the finish and its ending, the records, the
// banked eggs, a new run, a title visit and a continued run. The save store is checked afterwards.
#include "engine/physics/BoxCollider.h"
#include "game/flow/FinishGround.h"
#include "game/flow/GameConfig.h"
#include "sdk/GameServices.h"
#include "tests/game/FlowFixture.h"

namespace {

constexpr const char* Course = R"(, {"name": "Point", "tag": "CheckPoint", "position": [0, 50, 0],
        "components": [{"type": "CheckPoint", "RespawnPoint": "@Point/Respawn"}],
        "children": [{"name": "Respawn", "position": [0, 1, 2], "rotation": [0, 45, 0]}]},
    {"name": "Finish", "position": [0, 1200, 0],
        "components": [{"type": "FinishGround", "SetPlayerPoint": "@Finish/From", "PlayerMoveToPoint": "@Finish/To"}],
        "children": [{"name": "From", "position": [0, 1, 0]}, {"name": "To", "position": [3, 1, 0]}]},
    {"name": "Feet", "tag": "Player", "components": [{"type": "BoxCollider"}]})";

class WholeRun : public flowtest::FlowFixture {
protected:
    // What the screens' start and continue handlers do behind their fades.
    void PressStart(int character) {
        Data().InitSaveData();
        Data().SelectCharacterIdx(character);
        Game().IsGameSettingTime = true;
        Game().SetGameState(eGameState::Playing);
        Player().SetPlayerState(ePlayerState::Alive);
        Game().IsGameSettingTime = false;
    }
    void Continue() {
        Game().SetGameState(eGameState::Playing);
        Game().LoadGame();
        Player().SetPlayerState(ePlayerState::Alive);
    }
    // The player's check-point contact.
    void TouchCheckPoint() {
        Game().SaveGame(world->Get<CheckPoint>("Point"));
        Data().LifeCount(1);
    }
    void Climb(float from, float to, int frames) {
        for (int i = 1; i <= frames; ++i) {
            PutPlayer(from + (to - from) * static_cast<float>(i) / static_cast<float>(frames));
            Frames(1);
        }
    }
};

TEST_F(WholeRun, FromTheTitleToTheFinishAndBack) {
    GameManager& gm = Start(flowtest::Managers().Objects(Course));
    Frames(3); // signed in
    ASSERT_EQ(gm.State, eGameState::Title);

    PressStart(1);
    EXPECT_EQ(gm.CurrPlayerObj->Name(), "Hero1");
    Climb(10.0f, 52.0f, 120);
    EXPECT_TRUE(gm.IsGameStart);
    EXPECT_TRUE(Cloud().IsMovingUp);
    TouchCheckPoint();
    gm.GetEgg(1);
    Climb(52.0f, 80.0f, 60);
    gm.GetEgg(5);

    // Under the cloud: the question after 1.5 s, accepted.
    Cloud().GetTransform().Position({0.0f, 81.0f, 0.0f});
    Frames(1);
    ASSERT_EQ(gm.State, eGameState::GameOver);
    EXPECT_EQ(Player().State, ePlayerState::Dead);
    const float timeOfDeath = gm.CurrPlayTime;
    Frames(95);
    EXPECT_EQ(RoutinesOfGame(), 0u) << "the question is up";
    gm.Resurrection(true);
    Data().LifeCount(0);
    ASSERT_TRUE(StepUntilState(eGameState::Playing));
    EXPECT_EQ(gm.PlayerTrans->Position(), eng::Vector3(0, 51, 2));
    EXPECT_EQ(gm.CurrPlayTime, timeOfDeath);
    EXPECT_EQ(gm.CurrCollectEggCount, 6);
    EXPECT_LT(CloudY(), 51.0f) << "the cloud is back near where the check point saved it";

    // The climb to the finish and its ending.
    Climb(51.0f, 1201.0f, 120);
    world->Get<FinishGround>("Finish").OnTriggerEnter(world->Get<eng::BoxCollider>("Feet"));
    ASSERT_TRUE(StepUntilState(eGameState::Ending));
    Frames(60 * 10);
    ASSERT_EQ(gm.State, eGameState::GameOver);
    Frames(130);
    EXPECT_EQ(Data().BestHeight(), 592);
    EXPECT_EQ(Data().TierLevel(), 3);

    // Bank the eggs; the next run starts in place.
    gm.AddCurrCollectEggToTotalEggCoin();
    gm.SetGameState(eGameState::Resurrection);
    ASSERT_TRUE(StepUntilState(eGameState::Playing));
    EXPECT_EQ(gm.CurrCollectEggCount, 0);
    Frames(1);
    EXPECT_FALSE(world->Get<FinishGround>("Finish").IsAlreadyStartEnding) << "re-armed for this run";

    // A check point in the new run, a title visit, and the saved run continued.
    PutPlayer(52.0f);
    Frames(1);
    TouchCheckPoint();
    Player().SetPlayerState(ePlayerState::Waiting);
    gm.SetGameState(eGameState::Title);
    Frames(1);
    EXPECT_FALSE(gm.CurrPlayerObj);
    Continue();
    EXPECT_EQ(gm.CurrPlayerObj->Name(), "Hero1");
    EXPECT_EQ(gm.PlayerTrans->Position(), eng::Vector3(0, 51, 2));
    EXPECT_TRUE(gm.IsGameStart);

    eng::SaveStore& store = eng::SaveStore::Default();
    EXPECT_EQ(store.Read("BestHeight", 0), 592);
    EXPECT_GT(store.Read("BestTime", 0.0f), timeOfDeath);
    EXPECT_EQ(store.Read("TierLevel", 0), 3);
    EXPECT_EQ(store.Read("EggCoin", 0), 6);
    EXPECT_EQ(store.Read("SelectCharacterIdx", 0), 1);
    EXPECT_EQ(store.Read("LifeCount", 0), 1) << "the life of the saved run, until the question is answered";
    EXPECT_FALSE(store.Read("IsLoadData", true));
    EXPECT_EQ(Data().SaveData().CurrPosition, eng::Vector3(0, 51, 2));
    Frames(2);
    const auto scores = sdk::GameServices::Scores(std::string(GameConfig::LeaderBoardTopCoreKey));
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores.front().value, 592);
}

} // namespace
