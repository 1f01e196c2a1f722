#pragma once
// One sound being heard, and the mixing of voices into a stereo float buffer. The audio system owns the
// voices; the device's thread mixes them under the system's lock.
#include "engine/audio/WavFile.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>

namespace eng {

struct AudioVoice {
    std::shared_ptr<const SoundData> sound;
    std::shared_ptr<std::atomic<float>> mixerGain; // none: full gain
    double position = 0.0;                         // frames into the sound
    double startTime = 0.0;                        // real time of the play, in seconds
    double endTime = 0.0;                          // real time it ends without a device (not looping)
    float volume = 1.0f;
    bool loop = false;
    bool playing = false;
    std::uint32_t generation = 0;
};

// Adds every playing voice into `out` (interleaved stereo frames at `rate`) and ends the voices that run
// out. A mono sound is heard on both sides; other rates are resampled linearly.
void MixVoices(std::span<AudioVoice> voices, std::span<float> out, int rate);

} // namespace eng
