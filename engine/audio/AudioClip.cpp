/*
 * Resolves File against the content root, has WavFile decode it and shares the samples through
 * SetSound; each failure adds a problem and returns before the sound is replaced.
 */
#include "engine/audio/AudioClip.h"

#include "engine/content/Content.h"

#include <fmt/format.h>

namespace eng {

void AudioClip::FinishLoad(const TypeRegistry&, std::vector<std::string>& problems) {
    if (File.empty()) {
        problems.push_back("File names no sound file");
        return;
    }
    std::string error;
    std::optional<SoundData> sound = WavFile::Read(Content::Root() / File, error);
    if (!sound) {
        problems.push_back(fmt::format("{}: {}", File, error));
        return;
    }
    SetSound(std::move(*sound));
}

} // namespace eng
