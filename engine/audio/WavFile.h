#pragma once
// Reading and writing WAV sound files: PCM of 8, 16, 24 or 32 bits and 32-bit float, one or two
// channels, read into float samples; written as 16-bit PCM (the sound generator's clips).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

struct SoundData {
    int channels = 1;
    int frequency = 44100;
    std::vector<float> samples; // interleaved, in [-1, 1]

    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    float Seconds() const {
        return frequency > 0 ? static_cast<float>(Frames()) / static_cast<float>(frequency) : 0.0f;
    }
};

class WavFile {
public:
    // The sound in `bytes`, or nothing with `error` saying what is wrong.
    static std::optional<SoundData> Parse(std::span<const std::uint8_t> bytes, std::string& error);
    static std::optional<SoundData> Read(const std::filesystem::path& file, std::string& error);
    // 16-bit PCM; samples outside [-1, 1] are clipped.
    static std::vector<std::uint8_t> Encode(const SoundData& sound);
    static bool Write(const std::filesystem::path& file, const SoundData& sound);
};

} // namespace eng
