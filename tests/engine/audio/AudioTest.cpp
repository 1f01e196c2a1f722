/*
 * Tests sound from the bottom up: decibel gain, reading and writing WAV bytes, mixing voices into
 * a stereo buffer, and then AudioSource components in a world. Without a device a sound's progress
 * follows the frames that the test steps, and with one it follows the device thread. Generated
 * flat tones stand in for recordings, so levels and lengths can be worked out by hand.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/audio/WavFile.h"
#include "engine/content/ContentError.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace eng::test {
namespace {

// A sample count is seconds times rate, cut to a whole number: 0.04 s at 100 per second gives
// four. A flat level makes every mixed value a plain sum of gains.
SoundData Tone(float seconds, int rate = 100, float level = 0.5f) {
    SoundData s;
    s.frequency = rate;
    s.samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(rate)), level);
    return s;
}

TEST(AudioMixer, VolumeInDecibelsToGain) {
    struct Case {
        float db;
        float gain;
    };
    // Gain is 10 to the power dB / 20, so -20 gives 0.1 and -6.0206 gives 0.5. From -80 down it is
    // silence, and NaN counts as silence too. The formula would give 0.0001 at -80, about the size
    // of the tolerance, so the exact comparison with 0 below settles that case.
    for (const Case c :
         {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{-80, 0}, Case{-120, 0}, Case{NAN, 0}})
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.db), c.gain, 1e-4f) << c.db;
    AudioMixer mixer;
    EXPECT_TRUE(mixer.SetFloat("Volume", -80.0f));
    EXPECT_EQ(mixer.Gain(), 0.0f);
    EXPECT_FALSE(mixer.SetFloat("Pitch", 1.0f)) << "only Volume is exposed";
    // Starts at a value other than the expected one, so a GetFloat that wrote nothing would be
    // noticed. What comes back is the decibel value, not the gain.
    float v = 1.0f;
    EXPECT_TRUE(mixer.GetFloat("Volume", v));
    EXPECT_EQ(v, -80.0f);
}

TEST(WavFile, ReadsWhatItWritesAndNamesWhatIsWrong) {
    SoundData s;
    s.channels = 2;
    s.frequency = 8000;
    s.samples = {0.0f, 0.5f, -0.5f, 1.0f, 2.0f, -1.0f};
    const std::vector<std::uint8_t> bytes = WavFile::Encode(s);
    std::string error;
    const auto back = WavFile::Parse(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->frequency, 8000);
    ASSERT_EQ(back->samples.size(), 6u);
    EXPECT_NEAR(back->samples[1], 0.5f, 1e-4f);
    EXPECT_NEAR(back->samples[4], 1.0f, 1e-4f) << "clipped when written";

    // Damages a copy of the good bytes in one place, requires Parse to refuse it and returns the
    // error text. The intact original serves the next change.
    const auto broken = [&](auto change) {
        std::vector<std::uint8_t> b = bytes;
        change(b);
        std::string e;
        EXPECT_FALSE(WavFile::Parse(b, e));
        return e;
    };
    EXPECT_NE(broken([](auto& b) {
                  b.assign({'h', 'e', 'l', 'l', 'o'});
              }).find("not a WAV"),
              std::string::npos);
    EXPECT_NE(broken([](auto& b) { std::memcpy(b.data() + 8, "AVI ", 4); }).find("not a WAV"),
              std::string::npos);
    // The offsets count on the plain 44-byte header that Encode writes: bits per sample at 34 and
    // channel count at 22. Cutting the bytes to 36 keeps the format chunk and removes the data
    // chunk's header.
    EXPECT_NE(broken([](auto& b) { b[34] = 12; }).find("unsupported WAV encoding"), std::string::npos);
    EXPECT_NE(broken([](auto& b) { b[22] = 6; }).find("unsupported WAV layout"), std::string::npos);
    EXPECT_NE(broken([](auto& b) { b.resize(44 - 8); }).find("no data chunk"), std::string::npos);
    EXPECT_NE(broken([](auto& b) {
                  // These are the low bytes of the format chunk's size, stored low byte first.
                  // They now claim 65535 bytes, far more than the array holds.
                  b[16] = 0xff;
                  b[17] = 0xff;
              }).find("cut short"),
              std::string::npos);
}

TEST(MixVoices, AddsVoicesThroughTheirGainsAndEndsOrLoops) {
    auto sound = std::make_shared<const SoundData>(Tone(0.04f, 100, 0.5f)); // four frames
    auto gain = std::make_shared<std::atomic<float>>(0.5f);
    std::vector<AudioVoice> voices(2);
    voices[0].sound = sound;
    voices[0].playing = true;
    voices[1].sound = sound;
    voices[1].playing = true;
    voices[1].loop = true;
    voices[1].mixerGain = gain;
    // Six stereo frames, left and right in turn, against a sound of four frames. By frame 5, at
    // index 10, voice 0 is over and voice 1 has wrapped, leaving 0.5 * 0.5 = 0.25.
    std::vector<float> out(2 * 6, 0.0f);
    MixVoices(voices, out, 100);
    EXPECT_FLOAT_EQ(out[0], 0.75f) << "0.5 full plus 0.5 at half gain";
    EXPECT_FLOAT_EQ(out[1], 0.75f) << "mono on both sides";
    EXPECT_FLOAT_EQ(out[2 * 5], 0.25f) << "the short one has ended, the looped one goes on";
    EXPECT_FALSE(voices[0].playing);
    EXPECT_TRUE(voices[1].playing);
    // The voice shares this atomic and reads it while mixing, so a new value takes effect without
    // touching the voice. Voice 0 has ended, so the muted one is all that could sound.
    gain->store(0.0f);
    std::fill(out.begin(), out.end(), 0.0f);
    MixVoices(voices, out, 100);
    EXPECT_EQ(out[0], 0.0f) << "a muted mixer is heard at once";
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration comes before the scene, which names AudioSource by text. The scene gives no
        // clip; the one-second tone is assigned in code.
        RegisterAudioTypes(TypeRegistry::Default());
        tw.LoadScene(R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource"}]}]})");
        clip.SetSound(Tone(1.0f));
        source().Clip = Ref<AudioClip>(clip);
    }
    AudioSource& source() { return tw.Get<AudioSource>("Speaker"); }

    TestWorld tw;
    AudioClip clip;
};

TEST_F(AudioSourceTest, SilentBackendKeepsPlayingByTheRealClockWhateverTheTimeScale) {
    ASSERT_FALSE(Audio::Of(tw.world()).HasDevice());
    Time::TimeScale(0.0f);
    source().Play();
    // Real time here means the unscaled frame time given to StepFrames: 0.9 s leaves the
    // one-second tone playing, and 1.1 s is past its end.
    tw.StepFrames(9, 0.1);
    EXPECT_TRUE(source().IsPlaying());
    tw.StepFrames(2, 0.1);
    EXPECT_FALSE(source().IsPlaying()) << "one second of real time went by at time scale 0";

    source().SetLoop(true);
    source().Play();
    // 2.5 s lies in the third pass. With looping off, four more frames reach 2.9 s and the sound
    // still plays; two more reach 3.1 s and it is over.
    tw.StepFrames(25, 0.1);
    EXPECT_TRUE(source().IsPlaying());
    source().SetLoop(false); // the pass in progress (2 to 3 s) finishes
    tw.StepFrames(4, 0.1);
    EXPECT_TRUE(source().IsPlaying());
    tw.StepFrames(2, 0.1);
    EXPECT_FALSE(source().IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndStopOrSwitchingOffEndsTheSound) {
    source().Play();
    tw.StepFrames(8, 0.1);
    source().Play(); // from the start again
    // The two stretches add up to 1.6 s, longer than the clip, so it can still be playing only if
    // the second Play went back to the start.
    tw.StepFrames(8, 0.1);
    EXPECT_TRUE(source().IsPlaying());
    source().Stop();
    EXPECT_FALSE(source().IsPlaying());
    source().Play();
    // Switching the object off ends the sound without a frame in between, and the count below
    // shows that no voice is left behind in the world's Audio.
    tw.Object("Speaker").SetActive(false);
    EXPECT_FALSE(source().IsPlaying());
    EXPECT_EQ(Audio::Of(tw.world()).PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, TheDeviceThreadMixesTheSoundToItsEnd) {
    // SDL's dummy driver needs no sound hardware, but it runs the device thread in real time.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const bool opened = Audio::Of(tw.world()).OpenDevice();
    // The variable matters while the device is being opened; removing it keeps the dummy driver
    // out of later tests.
    unsetenv("SDL_AUDIODRIVER");
    if (!opened)
        GTEST_SKIP() << "SDL has no dummy audio driver here";
    clip.SetSound(Tone(0.1f, 8000));
    source().Play();
    EXPECT_TRUE(source().IsPlaying());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // No frames are stepped here, so it must be the device thread that ends the 0.1 s tone. The
    // deadline turns a sound that never ends into a failed check instead of a hang.
    while (source().IsPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(source().IsPlaying()) << "the device ends a sound that has been heard";
}

TEST_F(AudioSourceTest, PlayingWithoutAClipDoesNothingWithOneLine) {
    source().Clip = nullptr;
    // Repeated calls show that the missing clip is reported once and not at each Play.
    for (int i = 0; i < 3; ++i)
        source().Play();
    EXPECT_FALSE(source().IsPlaying());
    EXPECT_EQ(TestWorld::ErrorsContaining("has no clip"), 1u);
}

TEST_F(AudioSourceTest, ClipAssetThatIsNotAWavIsBadContentNamingTheFile) {
    try {
        // This file can be read but has the wrong format, while the next one cannot be read at
        // all. The two get different messages, and both fail when the asset is loaded, before
        // anything is played.
        tw.content().LoadFromText("Audio/Bad", R"({"asset": "AudioClip", "File": "ProjectSettings.json"})");
        ADD_FAILURE() << "a JSON file is not a WAV";
    } catch (const ContentError& e) {
        ASSERT_FALSE(e.Lines().empty());
        EXPECT_NE(e.Lines()[0].find("ProjectSettings.json: not a WAV file"), std::string::npos)
            << e.Lines()[0];
    }
    try {
        tw.content().LoadFromText("Audio/Gone", R"({"asset": "AudioClip", "File": "Audio/NoSuchFile.wav"})");
        ADD_FAILURE() << "a missing file";
    } catch (const ContentError& e) {
        EXPECT_NE(e.Lines()[0].find("Audio/NoSuchFile.wav: cannot be read"), std::string::npos)
            << e.Lines()[0];
    }
}

} // namespace
} // namespace eng::test
