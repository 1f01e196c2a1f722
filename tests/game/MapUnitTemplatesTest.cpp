/*
 * Loads the course's unit templates one at a time into a small scene and checks that their
 * components, references and settings are what the game code expects. Each test calls Place, which
 * builds a new world around one copy of a template, and then inspects that copy. Most checks read
 * the wiring straight after loading; the rolling egg test also runs frames to see the eggs switch
 * on and off.
 */
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "game/flow/FinishGround.h"
#include "game/map/EggCoin.h"
#include "game/map/RollingEggMaker.h"
#include "game/map/ThornPillar.h"
#include "game/map/UnLockCharacterNPC.h"
#include "tests/game/MapTestScene.h"

using namespace maptest;
using eng::test::TestWorld;

namespace {

// The unit templates that the course places, as the course reads them from content/Map/Units.
class MapUnitTemplatesTest : public MapTest {
protected:
    // Builds the scene anew at each call and returns the root of the placed copy. StartScene
    // destroys the previous world, so references from an earlier call must not be used afterwards.
    // In the format string the doubled braces are literal ones, and the path follows the "$" that
    // marks a template.
    eng::GameObject& Place(std::string_view path) {
        StartScene(fmt::format(R"({{"name": "GameData", "components": [{{"type": "GameDataManager"}}]}},
            {{"name": "Game", "components": [{{"type": "GameManager"}}]}},
            {{"name": "Unit", "instance": "${}", "position": [0, 10, 0]}})",
                               path));
        return world->Object("Unit");
    }
};

TEST_F(MapUnitTemplatesTest, TheEggIsAnEggMapUnitWithItsTwoLooks) {
    eng::GameObject& unit = Place("Map/Units/EggCoin");
    EXPECT_TRUE(unit.CompareTag("EggCoin"));
    StepGround* ground = unit.GetComponent<StepGround>();
    EggCoin* egg = unit.GetComponent<EggCoin>();
    ASSERT_TRUE(ground && egg);
    // The packaged egg is template 0, unlike the test pools of MapTestScene.h, where the egg
    // template has index 2.
    EXPECT_EQ(ground->PrefabIndex, 0);
    // The reference must lead to the StepGround of this very copy, so the pointers are compared.
    EXPECT_EQ(egg->Unit.Get(), ground);
    ASSERT_EQ(egg->EggMatList.size(), 2u);
    EXPECT_NE(egg->EggMatList[0], egg->EggMatList[1]);
    EXPECT_TRUE(egg->MyRenderer);
    ASSERT_NE(unit.GetComponent<eng::Collider>(), nullptr);
    EXPECT_TRUE(unit.GetComponent<eng::Collider>()->IsTrigger());
    EXPECT_TRUE(TestWorld::Errors().empty());
}

// The eggs are checked before any frame has run: all three must be wired and switched off, so the
// one found on after a single step was released by the maker.
TEST_F(MapUnitTemplatesTest, TheRollingEggMakerReleasesItsFirstEggOnItsFirstFrame) {
    eng::GameObject& unit = Place("Map/Units/RollingEggMaker");
    RollingEggMaker& maker = *unit.GetComponent<RollingEggMaker>();
    ASSERT_EQ(maker.EggList.size(), 3u);
    for (const eng::Ref<RollingEgg>& egg : maker.EggList) {
        ASSERT_TRUE(egg);
        EXPECT_TRUE(egg->TweenPos && egg->TweenScale && egg->SFX && egg->DisableHeight);
        EXPECT_FALSE(egg->GetGameObject().ActiveSelf());
    }
    world->StepFrames(1);
    EXPECT_TRUE(maker.EggList[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(maker.EggList[1]->GetGameObject().ActiveSelf());
    // 540 frames, 9 seconds at the 60 frames a second that the world steps.
    world->StepFrames(60 * 9);
    EXPECT_FALSE(maker.EggList[0]->GetGameObject().ActiveSelf()) << "gone below its height before the next";
    EXPECT_TRUE(TestWorld::Errors().empty());
}

// The pillar is checked in full before the loop, because the first Place in the loop destroys the
// world it belongs to.
TEST_F(MapUnitTemplatesTest, ThePillarAndTheNPCAreWired) {
    eng::GameObject& pillar = Place("Map/Units/ThornPillar");
    EXPECT_TRUE(pillar.GetComponent<ThornPillar>()->SpinDirTrans);
    EXPECT_TRUE(pillar.GetComponent<eng::Collider>()->IsTrigger());

    struct Npc {
        const char* path;
        int character, price;
    };
    for (const Npc& n :
         {Npc{"Map/Units/UnLockCharacterNPC", 2, 100}, Npc{"Map/Units/UnLockCharacterNPC3", 3, 300}}) {
        SCOPED_TRACE(n.path);
        eng::GameObject& unit = Place(n.path);
        UnLockCharacterNPC& npc = *unit.GetComponent<UnLockCharacterNPC>();
        EXPECT_EQ(npc.UnlockCharacterIdx, n.character);
        EXPECT_EQ(npc.UnlockPrice, n.price);
        EXPECT_TRUE(npc.BodyTrans && npc.TalkingUITrans && npc.NPCCamera);
        // Comparing addresses shows that the reference was resolved to the body of the placed
        // copy.
        EXPECT_EQ(&npc.BodyTrans->GetGameObject(), &world->Object("Unit/Body"));
        EXPECT_FALSE(npc.NPCCamera->ActiveSelf()) << "its camera is off from the start";
        // The camera object is switched off, yet its components can still be read.
        const eng::VirtualCamera* closeUp = npc.NPCCamera->GetComponent<eng::VirtualCamera>();
        ASSERT_NE(closeUp, nullptr);
        // The NPC is the model of the character it offers, and its close-up looks at that model's head.
        EXPECT_EQ(closeUp->LookAt.Get(), &world->Object("Unit/Body/Model/Pose/Torso/Head").GetTransform());
        EXPECT_TRUE(unit.GetComponent<eng::Collider>()->IsTrigger());
        EXPECT_TRUE(TestWorld::Errors().empty());
    }
}

// The course's finish ground, as the generator writes it: its ending's friends are the four characters.
TEST_F(MapUnitTemplatesTest, TheFinishGroundsFriendsAreTheFourCharacters) {
    eng::GameObject& unit = Place("Map/StepGrounds/FinishGround");
    // Searched through the children as well, so the component need not sit on the template's root.
    const FinishGround* goal = unit.GetComponentInChildren<FinishGround>();
    ASSERT_NE(goal, nullptr);
    ASSERT_EQ(goal->EndingActorAnim_Friends.size(), 4u);
    for (const eng::Ref<eng::Animator>& friendRef : goal->EndingActorAnim_Friends) {
        ASSERT_TRUE(friendRef);
        // The head is looked up from the friend's own transform, so finding it shows that the
        // character's model was loaded beneath that friend.
        const eng::Transform& body = friendRef->GetTransform();
        EXPECT_TRUE(body.IsChildOf(unit.GetTransform())) << "a friend of this copy, not of the template";
        EXPECT_NE(body.Find("Body/Model/Pose/Torso/Head"), nullptr) << body.GetGameObject().Name();
    }
    EXPECT_TRUE(TestWorld::Errors().empty());
}

} // namespace
