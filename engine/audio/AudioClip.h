#pragma once
// A sound, authored as a data asset naming its WAV file under content/:
//   {"asset": "AudioClip", "File": "Audio/SFX/UI_Click.wav"}
// The file is read when the asset loads; a file that is missing or not a WAV is bad content. The samples
// are shared with the voices that play them, so a clip may go while it is heard.
#include "engine/audio/WavFile.h"
#include "engine/content/Asset.h"
#include "engine/content/ContentLoaded.h"
#include "engine/core/Fields.h"

#include <memory>
#include <string>

namespace eng {

class AudioClip final : public Asset, public ContentLoaded {
public:
    std::string File;

    static constexpr auto Fields() { return FieldList{Tunable("File", &AudioClip::File)}; }

    void FinishLoad(const TypeRegistry& types, std::vector<std::string>& problems) override;
    // A clip made in code (tests, tools).
    void SetSound(SoundData sound) { sound_ = std::make_shared<const SoundData>(std::move(sound)); }

    const std::shared_ptr<const SoundData>& Sound() const { return sound_; }
    // Seconds of one play; 0 without a sound.
    float Length() const { return sound_ ? sound_->Seconds() : 0.0f; }
    int Channels() const { return sound_ ? sound_->channels : 0; }
    int Frequency() const { return sound_ ? sound_->frequency : 0; }

private:
    std::shared_ptr<const SoundData> sound_;
};

} // namespace eng
