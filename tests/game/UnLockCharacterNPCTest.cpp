/*
 * Checks the NPC that offers a locked character, from the player's step into its trigger to the
 * question on screen. StartNPC builds a scene with the managers, the NPC and a player standing
 * outside the trigger, and sets the play states by hand; Walk then moves the player across the
 * trigger's edge. The outcome is read from four places: the input freeze on the game manager, the
 * NPC's camera object, the number of routines the NPC has running, and the NPC noted by the
 * UIManager. A test may call StartNPC again to begin with a fresh scene.
 */
#include "game/map/UnLockCharacterNPC.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Time.h"
#include "game/player/ThirdPersonController.h"
#include "game/ui/UIManager.h"
#include "tests/game/MapTestScene.h"

using namespace maptest;
using eng::Vector3;
using eng::test::TestWorld;

namespace {

// Whether the open question is this NPC's.
bool Asked(const UIManager& ui, const UnLockCharacterNPC& npc) {
    // Compares identity, so with no question open the null pointer simply differs from the NPC's
    // address.
    return ui.CurrTalkingNPC.Get() == &npc;
}

// Meant for designated initialisers, so that a test names only what differs from a working scene.
struct Options {
    // The last valid index of the three characters that StartNPC lists, "Chick".
    int index = 2;
    bool screens = true;
    bool mapEditor = false;
    // Has to start with a comma, because it is pasted behind the NPCCamera field.
    std::string extra = ""; // further NPC fields
};

class UnLockCharacterNPCTest : public MapTest {
protected:
    void StartNPC(const Options& o = {}) {
        // fmt writes a bool as true or false, which is also its JSON form.
        std::string objects =
            fmt::format(R"({{"name": "GameData", "components": [{{"type": "GameDataManager"}}]}},
            {{"name": "Game", "components": [{{"type": "GameManager", "IsMapEditorScene": {}}}]}},
            {{"name": "Resources", "components": [{{"type": "ResourceManager", "PlayableCharacter": [
                {{"CharacterName": "Hen"}}, {{"CharacterName": "Rooster"}}, {{"CharacterName": "Chick"}}]}}]}},)",
                        o.mapEditor);
        if (o.screens)
            objects += R"({"name": "UI", "components": [{"type": "UIManager"}]},)";
        // The trigger's centre is at (0, 1, 5) with radius 1.5, so along x it ends at 1.5. The
        // player starts at x = 3 with radius 0.3, reaching in to 2.7 and clear of it; at x = 1 its
        // centre is well inside.
        objects += fmt::format(R"({{"name": "NPC", "position": [0, 0, 5], "components": [
                {{"type": "UnLockCharacterNPC", "UnlockCharacterIdx": {}, "BodyTrans": "@NPC/Body#Transform",
                  "TalkingUITrans": "@NPC/Talk#Transform", "NPCCamera": "@NPC/Camera"{}}},
                {{"type": "SphereCollider", "Center": [0, 1, 0], "Radius": 1.5, "IsTrigger": true}}],
             "children": [{{"name": "Body"}}, {{"name": "Talk", "position": [0, 2, 0]}}, {{"name": "Camera"}}]}},
            {{"name": "Player", "tag": "Player", "position": [3, 1, 5], "components": [
                {{"type": "CharacterController", "Radius": 0.3, "Height": 1.2}}, {{"type": "ThirdPersonController"}}]}})",
                               o.index, o.extra);
        StartScene(objects);
        GameManager& game = *GameManager::Instance();
        // Set by hand because the player is part of the scene text here; the lines below and the
        // tests go through this reference.
        game.PlayerController = &world->Get<ThirdPersonController>("Player");
        // The states as the NPC reads them, without the game manager's own work of entering them.
        game.State = eGameState::Playing;
        // Must follow the assignment of PlayerController, which it goes through.
        game.PlayerController->SetPlayerState(ePlayerState::Alive);
        // Gives the scene one frame under these states before a test makes the first contact.
        world->StepFrames(1);
    }
    UnLockCharacterNPC& NPC() { return world->Get<UnLockCharacterNPC>("NPC"); }
    bool CameraOn() { return world->Object("NPC/Camera").ActiveSelf(); }
    // Counts the routines that belong to the NPC: 1 while a greeting runs, 0 once it has ended or
    // been stopped, 2 if a second were started beside the first.
    std::size_t Greetings() { return world->world().Routines().CountOf(NPC().Handle()); }
    static bool Frozen() { return GameManager::Instance()->IsWaitPlaying; }
    // The player walks in from x = 3 to x = 1 (inside the NPC's trigger) or back out.
    void Walk(float x) {
        // Ten moves with a frame after each, so the contact arises from gradual movement: from 3
        // to 1 that is -0.2 per frame. The step is worked out from the current position, so the
        // same call serves for both directions.
        auto& body = world->Get<eng::CharacterController>("Player");
        const float step = (x - body.GetTransform().Position().x) / 10.0f;
        for (int i = 0; i < 10; ++i) {
            body.Move({step, 0, 0});
            world->StepFrames(1);
        }
    }
};

TEST_F(UnLockCharacterNPCTest, TheNPCTakesItsCharacterNameAndStartsWithItsCameraOff) {
    StartNPC();
    // The scene gives the NPC no name, so this one can only come from entry 2 of the resource
    // manager's list.
    EXPECT_EQ(NPC().NPCName, "Chick");
    EXPECT_FALSE(CameraOn());
    EXPECT_TRUE(world->Object("NPC").ActiveSelf());
    EXPECT_EQ(TestWorld::ErrorsContaining("UnLockCharacterNPC"), 0u);
}

TEST_F(UnLockCharacterNPCTest, AnUnlockedCharactersNPCHidesWhenEnabledAgain) {
    StartNPC();
    NPC().Unlock();
    EXPECT_TRUE(GameDataManager::Instance()->GetIsUnlock(2));
    EXPECT_TRUE(world->Object("NPC").ActiveSelf()) << "it stays until it is next enabled";
    Walk(1);
    EXPECT_FALSE(Frozen()) << "contacts meanwhile do nothing";
    // Switching off and on is what makes the NPC look at the unlock state again.
    world->Object("NPC").SetActive(false);
    world->Object("NPC").SetActive(true);
    EXPECT_FALSE(world->Object("NPC").ActiveSelf());
}

TEST_F(UnLockCharacterNPCTest, AnIndexOutsideTheCharacterListHidesTheNPCWithALine) {
    // The nearest values on either side of the valid range 0 to 2.
    for (const int index : {3, -1}) {
        SCOPED_TRACE(index);
        StartNPC({.index = index});
        EXPECT_FALSE(world->Object("NPC").ActiveSelf());
        // The index is part of the text searched for, so each round counts its own line and not
        // the one from the round before.
        EXPECT_EQ(TestWorld::ErrorsContaining(
                      fmt::format("UnlockCharacterIdx {} names no playable character", index)),
                  1u);
    }
}

// One entry: the NPC turns to the player, input freezes, the camera comes on, the bubble shows for 3 s
// after 0.6 s, then the question opens once; camera and freeze stay for the answer.
TEST_F(UnLockCharacterNPCTest, AnEntryAsksTheQuestionOnce) {
    StartNPC();
    Walk(1);
    EXPECT_TRUE(Frozen());
    EXPECT_TRUE(CameraOn());
    // Contact begins near x = 1.8, so at the end of the walk the greeting is only a few frames old
    // and still in its 0.6 s wait.
    EXPECT_EQ(Greetings(), 1u);
    // A yaw of 0 faces +z; the player stands at the same z and larger x, which makes 90 degrees.
    EXPECT_NEAR(world->Object("NPC/Body").GetTransform().EulerAngles().y, 90.0f, 1.0f)
        << "facing the player at +x";
    // The player was placed at y = 1 and the body at y = 0, so a turn that also tilted would show
    // up here.
    EXPECT_NEAR(world->Object("NPC/Body").GetTransform().EulerAngles().x, 0.0f, 1e-3f);

    // Longer than the 3.6 s of wait and bubble together, so the greeting has run out and a wrongly
    // repeated one would be counted.
    world->StepFrames(240); // 4 s standing inside
    EXPECT_EQ(Greetings(), 0u) << "staying inside is not a new entry";
    EXPECT_TRUE(CameraOn());
    EXPECT_TRUE(Frozen());
    EXPECT_TRUE(Asked(*UIManager::Instance(), NPC()));

    // Leaving and coming back after a refused offer asks again. The answer closes the question (which
    // paused the game) and gives the input back.
    UIManager::Instance()->SetActiveAskUnLockCharacter(false, nullptr);
    eng::Time::TimeScale(1.0f);
    GameManager::Instance()->SetIsWaitPlaying(false);
    Walk(3);
    Walk(1);
    EXPECT_EQ(Greetings(), 1u);
}

// The three walks take 30 frames, 0.5 s, so the first greeting is still in its 0.6 s wait when the
// second entry comes. A queued greeting would therefore make the count 2.
TEST_F(UnLockCharacterNPCTest, ANewEntryRestartsTheGreetingRatherThanQueueingASecond) {
    StartNPC();
    Walk(1);
    Walk(3);
    Walk(1);
    EXPECT_EQ(Greetings(), 1u);
}

TEST_F(UnLockCharacterNPCTest, AGameOverDuringTheGreetingEndsItWithTheCameraOff) {
    // 20 frames are 0.33 s and 120 frames are 2 s, which fall on either side of the bubble's start
    // at 0.6 s.
    for (const int frames : {20, 120}) { // in the 0.6 s wait, in the 3 s bubble
        SCOPED_TRACE(frames);
        StartNPC();
        Walk(1);
        world->StepFrames(frames);
        GameManager::Instance()->State = eGameState::GameOver;
        // Enough time for an unbroken greeting to finish, so a missing question means that it was
        // cancelled and not merely late.
        world->StepFrames(240);
        EXPECT_FALSE(CameraOn());
        EXPECT_EQ(Greetings(), 0u);
        EXPECT_FALSE(Asked(*UIManager::Instance(), NPC()));
    }
}

// No reaction: a player who is not alive, the map editor, missing screens, a collider of someone else.
TEST_F(UnLockCharacterNPCTest, ContactsThatAreIgnored) {
    // The defaults describe a player who would be greeted, so each row changes just the one
    // condition it names.
    struct Case {
        const char* what;
        Options options;
        ePlayerState state = ePlayerState::Alive;
        const char* tag = "Player";
    };
    const Case cases[] = {
        {"player hurt", {}, ePlayerState::Hurt},
        {"player dead", {}, ePlayerState::Dead},
        {"map editor", {.mapEditor = true}},
        {"no screens", {.screens = false}},
        {"not the player", {}, ePlayerState::Alive, "Untagged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartNPC(c.options);
        // Has to come after StartNPC, which sets the player to Alive.
        GameManager::Instance()->PlayerController->SetPlayerState(c.state);
        // The same body walks the same way; only the tag tells the NPC whose collider it is.
        world->Object("Player").Tag(c.tag);
        Walk(1);
        EXPECT_FALSE(Frozen());
        EXPECT_FALSE(CameraOn());
        EXPECT_EQ(Greetings(), 0u);
    }
}

TEST_F(UnLockCharacterNPCTest, WithLookPlayerTalkingOffTheBodyKeepsItsRotation) {
    StartNPC({.extra = R"(, "LookPlayerTalking": false)"});
    Walk(1);
    // Proves that the contact took place; otherwise an unturned body could just mean that the
    // trigger was missed.
    EXPECT_TRUE(Frozen());
    EXPECT_EQ(world->Object("NPC/Body").GetTransform().EulerAngles(), Vector3::Zero());
}

// In the C++ literals "\\n" is a backslash followed by the letter n, as typed into a scene field.
// TalkText turns that pair into a line break, keeps a lone backslash at the end, and returns an
// empty custom text as empty without falling back to the default.
TEST_F(UnLockCharacterNPCTest, TheGreetingText) {
    struct Case {
        bool useDefault;
        const char* custom;
        const char* shown;
    };
    // One scene is enough, as TalkText follows the two fields at the time of the call.
    StartNPC();
    for (const Case& c : {Case{true, "Good\\nday", "Hi!"}, Case{false, "Good\\nday", "Good\nday"},
                          Case{false, "a\\n\\nb\\", "a\n\nb\\"}, Case{false, "", ""}}) {
        NPC().UseDefaultTalk = c.useDefault;
        NPC().CustomTalk = c.custom;
        EXPECT_EQ(NPC().TalkText(), c.shown) << c.custom;
    }
}

} // namespace
