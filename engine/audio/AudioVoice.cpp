/*
 * Mixes voices by stepping through each sound at its own rate and adding interpolated samples to
 * the buffer. It neither clears nor clamps the buffer, and the caller must hold the lock that
 * guards the voices.
 */
#include "engine/audio/AudioVoice.h"

#include <cmath>

namespace eng {

void MixVoices(std::span<AudioVoice> voices, std::span<float> out, int rate) {
    const std::size_t frames = out.size() / 2;
    for (AudioVoice& v : voices) {
        if (!v.playing || !v.sound || v.sound->Frames() == 0)
            continue;
        const SoundData& s = *v.sound;
        const float gain = v.volume * (v.mixerGain ? v.mixerGain->load(std::memory_order_relaxed) : 1.0f);
        // Sound frames per output frame: a 22050 Hz sound on a 44100 Hz device advances 0.5 each
        // time.
        const double step = static_cast<double>(s.frequency) / static_cast<double>(rate);
        const auto length = static_cast<double>(s.Frames());
        const std::size_t last = s.Frames() - 1;
        const bool stereo = s.channels == 2;
        double pos = v.position;
        for (std::size_t f = 0; f < frames; ++f) {
            if (pos >= length) {
                if (!v.loop) {
                    v.playing = false;
                    break;
                }
                // Keeps the overshoot past the end, so the loop doesn't drift; fmod also copes
                // with a step longer than the sound.
                pos = std::fmod(pos, length);
            }
            const auto i = static_cast<std::size_t>(pos);
            // The neighbour to blend towards: a loop joins its end to its start, a single play
            // holds its last frame.
            const std::size_t j = i < last ? i + 1 : (v.loop ? 0 : last);
            const auto frac = static_cast<float>(pos - static_cast<double>(i));
            // A muted voice skips the adding but still advances, so it is in the right place when
            // turned up again.
            if (gain != 0.0f) {
                if (stereo) {
                    out[2 * f] += gain * (s.samples[2 * i] + (s.samples[2 * j] - s.samples[2 * i]) * frac);
                    out[2 * f + 1] +=
                        gain * (s.samples[2 * i + 1] + (s.samples[2 * j + 1] - s.samples[2 * i + 1]) * frac);
                } else {
                    const float m = gain * (s.samples[i] + (s.samples[j] - s.samples[i]) * frac);
                    out[2 * f] += m;
                    out[2 * f + 1] += m;
                }
            }
            pos += step;
        }
        v.position = pos;
    }
}

} // namespace eng
