/*
 * Rebuilds the whole sound bank and compares it, as encoded WAV bytes and as asset text, with the
 * files in the content folder. A second test builds the bank twice in one process and compares the
 * samples, so that state carried from one build to the next shows up.
 */
#include "tools/soundgen/SoundBank.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::filesystem::path Content = CLOUDCLIMB_CONTENT_DIR;

TEST(SoundBank, RegeneratingTheSoundsChangesNothingInContent) {
    const auto sounds = soundgen::BuildAll();
    std::set<std::string> paths;
    for (const auto& s : sounds) {
        // `second` is false for a path seen before; two sounds at one path would need the same
        // file.
        EXPECT_TRUE(paths.insert(s.path).second) << "two sounds at " << s.path;
        const std::vector<std::uint8_t> wav = eng::WavFile::Encode(s.sound);
        EXPECT_EQ(ReadAll(Content / (s.path + ".wav")), std::string(wav.begin(), wav.end()))
            << s.path << ": run soundgen and commit content/";
        EXPECT_EQ(ReadAll(Content / (s.path + ".json")), soundgen::ClipAssetText(s)) << s.path;
    }
    // Every sound the game names is among them, and the music loops are long enough to loop.
    for (const char* needed :
         {"Audio/SFX/UI_Click", "Audio/SFX/Intro_Chicken_Hit2", "Audio/SFX/RumbleStone",
          "Audio/Characters/Character3_Jump4", "Audio/Music/Track1", "Audio/Music/Track2"})
        EXPECT_EQ(paths.count(needed), 1u) << needed;
    for (const auto& s : sounds) {
        EXPECT_GT(s.sound.Seconds(), 0.0f) << s.path;
        // Searching backwards from position 0 can match at the very start alone, so this is a test
        // for the prefix.
        if (s.path.rfind("Audio/Music/", 0) == 0) {
            EXPECT_GE(s.sound.Seconds(), 10.0f) << s.path;
        }
    }
}

TEST(SoundBank, TwoRunsGiveTheSameSamples) {
    const auto a = soundgen::BuildAll();
    const auto b = soundgen::BuildAll();
    // The sizes must agree before the loop, which indexes `b` by the count of `a`.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].sound.samples, b[i].sound.samples) << a[i].path;
}

} // namespace
