/*
 * Keeps a volume in decibels beside the linear gain derived from it. SetFloat updates both, and
 * voices read the gain through a shared atomic, without a lock.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>
#include <fmt/format.h>

namespace eng {

AudioMixer::AudioMixer() : gain_(std::make_shared<std::atomic<float>>(1.0f)) {}

// For example, -20 dB gives 0.1. Values above 20 dB are capped at a gain of 10, and a non-finite
// value is silent.
float AudioMixer::DecibelsToGain(float decibels) {
    if (!std::isfinite(decibels) || decibels <= SilentDecibels)
        return 0.0f;
    return std::pow(10.0f, std::min(decibels, 20.0f) / 20.0f);
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    if (name != "Volume")
        return false;
    volume_ = value;
    gain_->store(DecibelsToGain(value), std::memory_order_relaxed);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    if (name != "Volume")
        return false;
    value = volume_;
    return true;
}

void AudioMixer::FinishLoad(const TypeRegistry&, std::vector<std::string>& problems) {
    if (!std::isfinite(volume_))
        problems.push_back("Volume is decibels, a finite number");
    // The gain starts at 1, so the loaded volume has to be pushed into it here.
    SetFloat("Volume", volume_);
}

} // namespace eng
