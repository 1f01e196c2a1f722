#pragma once
// The default SDL audio device, 32-bit float stereo. SDL's thread calls the audio system to mix; the
// device is closed (its thread stopped) before the system it mixes for goes.
#include <cstdint>
#include <string>

namespace eng {

class Audio;

class SdlAudioDevice {
public:
    // Throws std::runtime_error with SDL's reason when no device opens.
    explicit SdlAudioDevice(Audio& audio);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int Rate() const { return rate_; }
    const std::string& Description() const { return description_; }

private:
    static void Callback(void* user, std::uint8_t* stream, int length);

    Audio& audio_;
    std::uint32_t device_ = 0;
    int rate_ = 44100;
    std::string description_;
};

} // namespace eng
