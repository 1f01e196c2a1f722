/*
 * Converts between WAV bytes and interleaved float samples. Read loads a file and gives it to
 * Parse, which walks the chunks, checks the format and decodes each value through Sample; a
 * failure returns nothing and puts the reason in error. Write goes the other way through Encode,
 * which always produces 16-bit PCM whatever the source was. Numbers are assembled byte by byte,
 * lowest first, so the host's byte order doesn't matter.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace eng {
namespace {

std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

// Brings each encoding to about -1 to 1. The caller must have checked the bit depth, since the
// default case reads four bytes as a 32-bit integer.
float Sample(const std::uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        float f;
        const std::uint32_t raw = U32(p);
        std::memcpy(&f, &raw, sizeof f);
        // A NaN or infinity becomes silence, so it can't spread through the mix.
        return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
    }
    switch (bits) {
    case 8:
        // 8-bit WAV samples are unsigned with their middle at 128: 0 gives -1 and 128 gives 0.
        return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
        return static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
    case 24: {
        // The three bytes go to the top of the word so that the shift back down extends the sign:
        // FF FF FF becomes FFFFFF00, then -1.
        std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                   static_cast<std::uint32_t>(p[1]) << 16 |
                                                   static_cast<std::uint32_t>(p[2]) << 24);
        return static_cast<float>(v >> 8) / 8388608.0f;
    }
    default:
        return static_cast<float>(static_cast<std::int32_t>(U32(p))) / 2147483648.0f;
    }
}

} // namespace

std::optional<SoundData> WavFile::Parse(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAV file (no RIFF/WAVE header)";
        return std::nullopt;
    }
    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t at = 12;
    // Chunks may come in either order, as decoding waits until the walk is over; unknown ones are
    // skipped. The condition guarantees a full 8-byte chunk header, so room can't underflow.
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = U32(chunk + 4);
        const std::size_t room = bytes.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below lie in the first 16 bytes of the chunk body, which must really
            // be in the buffer.
            if (size < 16 || size > room) {
                error = "the WAV format chunk is cut short";
                return std::nullopt;
            }
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = U32(chunk + 12);
            bits = U16(chunk + 22);
            // The sub-format sits 24 bytes into the body, hence the larger minimum size.
            if (format == 0xFFFE && size >= 40)
                format = U16(chunk + 32); // the sub-format of an extensible header
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = std::min(size, room); // a writer that died early leaves a short data chunk
        }
        // The chunk claims more than is left, so nothing can follow it; a data chunk has already
        // been trimmed to fit.
        if (size > room)
            break;
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    if (format == 0) {
        error = "the WAV file has no format chunk";
        return std::nullopt;
    }
    const bool isFloat = format == 3 && bits == 32;
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat) {
        error = "unsupported WAV encoding (PCM of 8, 16, 24 or 32 bits, or 32-bit float)";
        return std::nullopt;
    }
    // The channel and rate checks also keep zero out of the divisions made later, here and in
    // mixing.
    if (channels < 1 || channels > 2 || rate < 1000 || rate > 384000) {
        error = "unsupported WAV layout (one or two channels at 1 to 384 kHz)";
        return std::nullopt;
    }
    if (!data) {
        error = "the WAV file has no data chunk";
        return std::nullopt;
    }
    SoundData out;
    out.channels = channels;
    out.frequency = static_cast<int>(rate);
    const std::size_t width = static_cast<std::size_t>(bits / 8);
    // Dividing and multiplying back keeps whole frames only: 10 bytes of 16-bit stereo give 10 / 2
    // / 2 * 2 = 4 samples, and the last 2 bytes are dropped. An empty data chunk gives a sound
    // with no samples, not an error.
    const std::size_t count =
        dataSize / width / static_cast<std::size_t>(channels) * static_cast<std::size_t>(channels);
    out.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        out.samples[i] = Sample(data + i * width, bits, isFloat);
    return out;
}

std::optional<SoundData> WavFile::Read(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    // The extra parentheses stop this from being read as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return Parse(bytes, error);
}

std::vector<std::uint8_t> WavFile::Encode(const SoundData& sound) {
    const auto channels = static_cast<std::uint32_t>(sound.channels);
    const auto rate = static_cast<std::uint32_t>(sound.frequency);
    // Two bytes for each sample, as the output is 16-bit.
    const auto dataSize = static_cast<std::uint32_t>(sound.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // This size leaves out the first 8 bytes of the file: 44 bytes of headers less 8 is 36.
    Put32(out, 36 + dataSize);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second, then bytes per frame below: 44100 Hz stereo gives 176400 and 4.
    Put32(out, rate * channels * 2);
    Put16(out, channels * 2);
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataSize);
    for (float s : sound.samples) {
        const float clipped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps 1.0 within 16 bits, where 32768 would not fit. Sample divides by
        // 32768, so a full-scale value reads back slightly below 1.
        const auto v = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
        Put16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

// Replaces an existing file. If the file can't be opened, the stream is already in a failed state,
// so the write does nothing and the result is false.
bool WavFile::Write(const std::filesystem::path& file, const SoundData& sound) {
    const std::vector<std::uint8_t> bytes = Encode(sound);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace eng
