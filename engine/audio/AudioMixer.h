#pragma once
// A mixer channel that sources play through, authored as a data asset:
//   {"asset": "AudioMixer", "Volume": 0}
// Its exposed parameter "Volume" is in decibels: 0 is full, -80 (or less) silence. A change is heard at
// once, also in sounds already playing.
#include "engine/content/Asset.h"
#include "engine/content/ContentLoaded.h"
#include "engine/core/Fields.h"

#include <atomic>
#include <memory>
#include <string_view>

namespace eng {

class AudioMixer final : public Asset, public ContentLoaded {
public:
    AudioMixer();

    // Exposed parameters by name; false (and no change) for a name the mixer does not expose.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;

    float Volume() const { return volume_; }
    // The linear gain of the volume, shared with the voices that mix through it.
    float Gain() const { return gain_->load(std::memory_order_relaxed); }
    const std::shared_ptr<std::atomic<float>>& SharedGain() const { return gain_; }

    void FinishLoad(const TypeRegistry& types, std::vector<std::string>& problems) override;

    static float DecibelsToGain(float decibels);
    static constexpr float SilentDecibels = -80.0f;

    static constexpr auto Fields() { return FieldList{Tunable("Volume", &AudioMixer::volume_)}; }

private:
    float volume_ = 0.0f;
    std::shared_ptr<std::atomic<float>> gain_;
};

} // namespace eng
