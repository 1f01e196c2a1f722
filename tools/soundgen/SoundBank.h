#pragma once
// The game's own sounds, synthesised: effects, the characters' jump, death and reborn sounds, and two
// music loops. The same numbers come out on every run; content/ holds what it writes, and a test checks
// that regenerating changes nothing.
#include "engine/audio/WavFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace soundgen {

struct GeneratedSound {
    std::string path; // under content/, without extension: "Audio/SFX/UI_Click"
    eng::SoundData sound;
};

// Every sound of the game, in a fixed order.
std::vector<GeneratedSound> BuildAll();
// The clip asset that names a sound's WAV file.
std::string ClipAssetText(const GeneratedSound& sound);
// Writes each sound's WAV and clip asset under `contentRoot`; false (with a line on stderr) on a failure.
bool WriteAll(const std::filesystem::path& contentRoot);

constexpr int SampleRate = 22050;
constexpr int CharacterCount = 4;

} // namespace soundgen
