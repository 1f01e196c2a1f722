#pragma once
// The sounds of one playable character, indexed by the character index.
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"

#include <vector>

struct CharacterSoundData {
    eng::Ref<eng::AudioSource> SFX_Death;
    std::vector<eng::Ref<eng::AudioSource>> SFX_Jumping; // the first four are used
    eng::Ref<eng::AudioSource> SFX_Reborn;

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("SFX_Death", &CharacterSoundData::SFX_Death),
                              eng::Tunable("SFX_Jumping", &CharacterSoundData::SFX_Jumping),
                              eng::Tunable("SFX_Reborn", &CharacterSoundData::SFX_Reborn)};
    }
};
