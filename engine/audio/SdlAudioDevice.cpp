/*
 * Opens an SDL output and feeds it from Audio. SDL calls Callback on its own thread with a buffer
 * to fill, and Callback passes it to MixInto along with the rate obtained at opening.
 */
#include "engine/audio/SdlAudioDevice.h"

#include "engine/audio/Audio.h"

#include <SDL.h>
#include <cstring>
#include <fmt/format.h>
#include <stdexcept>

namespace eng {

SdlAudioDevice::SdlAudioDevice(Audio& audio) : audio_(audio) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(SDL_GetError());
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec got{};
    // Only the frequency may differ from the request, so Callback can count on stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        // Copied before the subsystem shuts down. That shutdown is needed here because a throwing
        // constructor never reaches the destructor.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error(reason);
    }
    rate_ = got.freq;
    const char* driver = SDL_GetCurrentAudioDriver();
    description_ = fmt::format("{} at {} Hz", driver ? driver : "audio", rate_);
    // SDL opens devices paused; starting last means rate_ is set before the first callback.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(device_); // waits for a running callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* user, std::uint8_t* stream, int length) {
    auto& self = *static_cast<SdlAudioDevice*>(user);
    // Mixing adds to what is there, so the buffer must start as silence.
    std::memset(stream, 0, static_cast<std::size_t>(length));
    // The length is in bytes and a stereo frame takes 8, so 8192 bytes are 1024 frames.
    self.audio_.MixInto(reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)),
                        self.rate_);
}

} // namespace eng
