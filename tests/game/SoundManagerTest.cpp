/*
 * Runs SoundManager in generated scenes and reads the result from which AudioSource is playing,
 * the mixer values and the logged error lines. SetUp registers the types and points the save store
 * at a temporary folder, then each test calls Start to build a world and steps its frames to let
 * the music loop and delays advance. Starting again replaces the world but keeps the folder, which
 * is how saved mute switches reach a new manager. Missing entries are tested by shortening the
 * lists that SceneJson writes.
 */
#include "game/audio/SoundManager.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/core/ProcessStatics.h"
#include "engine/scene/Time.h"
#include "engine/storage/SaveStore.h"
#include "game/audio/PlaySound.h"
#include "game/audio/RegisterGameAudioTypes.h"
#include "game/save/GameDataManager.h"
#include "game/save/RegisterGameSaveTypes.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <optional>
#include <set>

using eng::test::TestWorld;

namespace {

// A sound object per effect kind (Fx0 to Fx19), character sounds, one music track of 1.1 s and the two
// mixers; `sfxCount`, `jumps` and `music` shorten the lists for the mends.
std::string SceneJson(int sfxCount = 20, int jumps = 6, bool music = true, bool characters = true) {
    std::string objects;
    std::string sfx;
    for (int i = 0; i < 20; ++i) {
        objects += fmt::format(
            R"({{"name": "Fx{}", "components": [{{"type": "AudioSource", "Clip": "$Audio/SFX/UI_Click",
            "Output": "$Audio/Mixers/SFX"}}]}},)",
            i);
        // All twenty objects exist in any case; only the first sfxCount are listed. List index and
        // name agree, so effect 9 is heard on Fx9.
        if (i < sfxCount)
            sfx += fmt::format(R"({}"@Fx{}#AudioSource")", i ? ", " : "", i);
    }
    std::string jumpList;
    for (int j = 0; j < jumps; ++j) {
        objects += fmt::format(R"({{"name": "Jump{}", "components": [{{"type": "AudioSource",
            "Clip": "$Audio/Characters/Character0_Jump1"}}]}},)",
                               j);
        jumpList += fmt::format(R"({}"@Jump{}#AudioSource")", j ? ", " : "", j);
    }
    // There is at most one character, so 0 is the only valid character index. Its death and reborn
    // sounds share Fx8 and Fx12 with the effect list.
    const std::string characterList =
        characters ? fmt::format(R"([{{"SFX_Death": "@Fx8#AudioSource", "SFX_Jumping": [{}],
                                     "SFX_Reborn": "@Fx12#AudioSource"}}])",
                                 jumpList)
                   : "[]";
    return fmt::format(R"({{"objects": [{}
        {{"name": "Track", "components": [{{"type": "AudioSource", "Clip": "$Audio/SFX/Result_Normal",
            "Output": "$Audio/Mixers/BGM"}}]}},
        {{"name": "GameData", "components": [{{"type": "GameDataManager"}}]}},
        {{"name": "Sound", "components": [{{"type": "SoundManager", "BGMList": [{}], "SFXList": [{}],
            "BGMMixer": "$Audio/Mixers/BGM", "SFXMixer": "$Audio/Mixers/SFX", "CharacterSounds": {}}}]}}]}})",
                       objects, music ? R"("@Track#AudioSource")" : "", sfx, characterList);
}

class SoundManagerTest : public ::testing::Test {
protected:
    // Registration has to come before any scene is read. The temporary folder keeps the tests away
    // from real save data.
    void SetUp() override {
        RegisterGameSaveTypes(eng::TypeRegistry::Default());
        eng::RegisterAudioTypes(eng::TypeRegistry::Default());
        RegisterGameAudioTypes(eng::TypeRegistry::Default());
        eng::SaveStore::SetDirectory(folder.Path());
    }
    // The world goes first, while the process-wide state its objects may use still exists.
    void TearDown() override {
        world.reset();
        eng::ProcessStatics::ResetAll();
    }
    // The old world is destroyed before the new one is built, so references taken from it are
    // invalid after this call. Files in the save folder stay.
    TestWorld& Start(const std::string& scene = SceneJson()) {
        world.reset();
        world.emplace(scene);
        return *world;
    }
    // Needs a started scene with a SoundManager in it, as the instance is used without a null
    // check.
    SoundManager& Manager() { return *SoundManager::Instance(); }
    eng::AudioSource& Source(std::string_view name) { return world->Get<eng::AudioSource>(name); }

    // Declared before the world, so the folder is destroyed after it.
    eng::test::TempFolder folder;
    std::optional<TestWorld> world;
};

TEST_F(SoundManagerTest, OneTrackPlaysToItsEndWaitsEightSecondsOfRealTimeAndComesBackWhilePaused) {
    Start();
    // Game time stands still from here on, so the loop can only advance on real time.
    eng::Time::TimeScale(0.0f);
    world->StepFrames(2, 0.1);
    EXPECT_TRUE(Source("Track").IsPlaying());
    EXPECT_EQ(Manager().CurrentTrack(), 0);
    world->StepFrames(20, 0.1); // the 1.1 s track ended; the loop saw it at its next 1 s check
    EXPECT_FALSE(Source("Track").IsPlaying());
    // This reaches 8.2 s. The end of the track was noticed at about 2 s, so the pause lasts until
    // about 10 s.
    world->StepFrames(60, 0.1);
    EXPECT_FALSE(Source("Track").IsPlaying()) << "still inside the 8 s pause";
    // Now 10.7 s: the pause is over, and the track restarted near 10 s has not yet played its 1.1
    // s.
    world->StepFrames(25, 0.1);
    EXPECT_TRUE(Source("Track").IsPlaying()) << "the same track again, at time scale 0";
}

TEST_F(SoundManagerTest, SavedMuteSwitchesSetTheMixersAndSwitchesChangeThem) {
    Start();
    world->StepFrames(1);
    // Set through the save data only. The second Start builds a new SoundManager, which has to
    // pick the switch up by itself.
    GameDataManager::Instance()->BGMMute(true);
    Start();
    world->StepFrames(1);
    // Neither expected value is 1, so a read that left the variable untouched would fail the
    // checks below.
    float bgm = 1, sfx = 1;
    Manager().BGMMixer->GetFloat("Volume", bgm);
    Manager().SFXMixer->GetFloat("Volume", sfx);
    EXPECT_EQ(bgm, -80.0f);
    EXPECT_EQ(sfx, 0.0f);
    EXPECT_TRUE(Source("Track").IsPlaying()) << "a muted channel keeps its loop";
    Manager().BGMMute(false);
    Manager().SFXMute(true);
    // Gain is linear: 0 dB is 1. A plain conversion of -80 dB would give 0.0001, but a muted
    // channel is expected to be exactly 0.
    EXPECT_EQ(Manager().BGMMixer->Gain(), 1.0f);
    EXPECT_EQ(Manager().SFXMixer->Gain(), 0.0f);
}

TEST_F(SoundManagerTest, EffectsPlayTheirKindsSourceAndGiveItsClip) {
    Start();
    world->StepFrames(1);
    // The kind's number is its index in the effect list, here 9; the landing stone below is 13.
    Manager().PlaySFX(eSoundType_SFX::SFX_Chicken_FootStep);
    EXPECT_TRUE(Source("Fx9").IsPlaying());
    EXPECT_FALSE(Source("Fx10").IsPlaying());
    EXPECT_EQ(Manager().GetAudioClip(eSoundType_SFX::SFX_LandingStone), Source("Fx13").Clip.Get());
    // Death and reborn are looked up in the character's own entry and not by effect kind.
    Manager().SFX_CharacterSound_Death(0);
    EXPECT_TRUE(Source("Fx8").IsPlaying());
    Manager().SFX_CharacterSound_Reborn(0);
    EXPECT_TRUE(Source("Fx12").IsPlaying());
}

TEST_F(SoundManagerTest, JumpsUseOnlyTheFirstFourOfSixSources) {
    Start();
    world->StepFrames(1);
    std::set<int> heard;
    // With an even choice among four, the chance that 200 jumps miss a given one is 0.75 to the
    // power 200, so the exact set is a dependable result.
    for (int n = 0; n < 200; ++n) {
        Manager().SFX_CharacterSound_Jumping(0);
        for (int j = 0; j < 6; ++j)
            if (Source(fmt::format("Jump{}", j)).IsPlaying()) {
                heard.insert(j);
                // Stopped at once, so the next round sees only the source started by its own jump.
                Source(fmt::format("Jump{}", j)).Stop();
            }
    }
    EXPECT_EQ(heard, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(SoundManagerTest, ShortListsSkipTheSoundWithOneErrorLine) {
    // Five effects, two jump sources, no music, and a character entry that is present.
    Start(SceneJson(5, 2, false, true));
    world->StepFrames(1);
    // Counted once the loop has started. The same number after 60 s shows that it neither ended
    // nor started further routines.
    const std::size_t routines = world->world().Routines().Count();
    world->StepFrames(600, 0.1); // a minute without music: the loop waits, it does not spin
    EXPECT_EQ(world->world().Routines().Count(), routines);
    EXPECT_EQ(TestWorld::ErrorsContaining("the music list is missing"), 1u);

    // Repeated on purpose: a missing source is reported the first time and then skipped quietly.
    for (int i = 0; i < 3; ++i)
        Manager().PlaySFX(eSoundType_SFX::SFX_Chicken_FootStep);
    EXPECT_EQ(TestWorld::ErrorsContaining("effect source 9 is missing"), 1u);
    EXPECT_EQ(Manager().GetAudioClip(eSoundType_SFX::SFX_RumbleStone), nullptr);

    int played = 0;
    // The choice still runs over four places while only 0 and 1 are filled. Picks of 2 and 3 stay
    // silent, so some of the 100 jumps play but not all, and each empty place logs its own line
    // once.
    for (int n = 0; n < 100; ++n) {
        Manager().SFX_CharacterSound_Jumping(0);
        for (int j = 0; j < 2; ++j)
            if (Source(fmt::format("Jump{}", j)).IsPlaying()) {
                ++played;
                Source(fmt::format("Jump{}", j)).Stop();
            }
    }
    EXPECT_GT(played, 0);
    EXPECT_LT(played, 100);
    EXPECT_EQ(TestWorld::ErrorsContaining("jump sound 2 of character 0 is missing"), 1u);
    EXPECT_EQ(TestWorld::ErrorsContaining("jump sound 3 of character 0 is missing"), 1u);

    // Only character 0 exists. Each wrong index, negative ones included, gets one line however
    // often and through whichever sound it is used.
    for (int i = 0; i < 3; ++i) {
        Manager().SFX_CharacterSound_Death(1);
        Manager().SFX_CharacterSound_Reborn(-1);
        Manager().SFX_CharacterSound_Jumping(7);
    }
    EXPECT_EQ(TestWorld::ErrorsContaining("the sounds of character 1 is missing"), 1u);
    EXPECT_EQ(TestWorld::ErrorsContaining("the sounds of character -1 is missing"), 1u);
    EXPECT_EQ(TestWorld::ErrorsContaining("the sounds of character 7 is missing"), 1u);
}

TEST_F(SoundManagerTest, PlaySoundPlaysItsIntroEffectAfterItsDelayOfGameTime) {
    Start();
    // Loaded beside the first scene, whose SoundManager and sources stay in use. Sound type 1 is
    // heard on Fx18.
    world->LoadScene(R"({"objects": [{"name": "Intro", "components": [
        {"type": "PlaySound", "Delay": 0.5, "AutoPlay": true, "SoundType": 1}]}]})",
                     "Intro");
    // 0.4 s is still short of the 0.5 s delay; two more frames bring it to 0.6 s.
    world->StepFrames(4, 0.1);
    EXPECT_FALSE(Source("Fx18").IsPlaying());
    world->StepFrames(2, 0.1);
    EXPECT_TRUE(Source("Fx18").IsPlaying());

    PlaySound& p = world->Get<PlaySound>("Intro");
    // A direct call plays at once, without the delay. Type 0 is heard on Fx17.
    p.PlaySoundEffect(0);
    EXPECT_TRUE(Source("Fx17").IsPlaying());
    // 3 and -1 match no intro sound. The loop leaves out 17 and 18, which were started above, and
    // expects all the others to be silent.
    p.PlaySoundEffect(3);
    p.PlaySoundEffect(-1);
    for (int i = 0; i < 20; ++i)
        if (i != 17 && i != 18) {
            EXPECT_FALSE(Source(fmt::format("Fx{}", i)).IsPlaying()) << i;
        }
}

TEST_F(SoundManagerTest, WithoutAManagerPlaySoundIsSilentAndWithoutSaveDataTheMixersStay) {
    Start(R"({"objects": [{"name": "Intro", "components": [{"type": "PlaySound", "SoundType": 2}]}]})");
    // With no manager in the scene the call returns without playing or logging anything.
    world->Get<PlaySound>("Intro").PlaySoundEffect(2);
    EXPECT_EQ(TestWorld::Errors().size(), 0u);

    // Mixers but no save data: the manager logs one line and leaves the music volume at full gain.
    Start(R"({"objects": [{"name": "Sound", "components": [{"type": "SoundManager",
        "BGMMixer": "$Audio/Mixers/BGM", "SFXMixer": "$Audio/Mixers/SFX"}]}]})");
    world->StepFrames(1);
    EXPECT_EQ(TestWorld::ErrorsContaining("no GameDataManager"), 1u);
    EXPECT_EQ(Manager().BGMMixer->Gain(), 1.0f);
}

} // namespace
