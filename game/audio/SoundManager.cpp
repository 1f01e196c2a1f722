/*
 * Plays music and effects from lists of sources, and mutes each kind through its own mixer. Start
 * applies the saved mute switches, then begins a routine that keeps choosing music tracks at
 * random. The effect and character calls check their index, pass the entry through Source and play
 * only what comes back. An index outside its list goes to Missing and nothing is played.
 */
#include "game/audio/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/flow/GameConfig.h"
#include "game/save/GameDataManager.h"

#include <fmt/format.h>

void SoundManager::Start() {
    if (GameDataManager* data = GameDataManager::Instance()) {
        // Applied before the music routine starts, so the first track already obeys the saved
        // switch.
        BGMMute(data->CachedBGMMute);
        SFXMute(data->CachedSFXMute);
    } else {
        eng::Log::Error("SoundManager: no GameDataManager, the mute switches keep the mixers' volumes");
    }
    StartRoutine(ENG_ROUTINE(PlayBGMCor));
}

void SoundManager::Missing(const std::string& what) {
    // One log entry per distinct text; otherwise an empty music list would log again after every
    // wait.
    if (reported_.insert(what).second)
        eng::Log::Error("SoundManager: {} is missing; the sound is skipped", what);
}

eng::Routine SoundManager::PlayBGMCor() {
    for (;;) {
        if (BGMList.empty()) {
            Missing("the music list");
            currTrackIdx_ = -1;
            co_await WFS_CheckFinishMusicDuration; // nothing to play: look again later instead of spinning
            continue;
        }
        // The upper bound is exclusive: three tracks give 0, 1 or 2. The same track may be drawn
        // twice running.
        currTrackIdx_ = eng::Random::Default().Range(0, static_cast<int>(BGMList.size()));
        if (eng::AudioSource* track =
                Source(BGMList[static_cast<std::size_t>(currTrackIdx_)], "music track {}", currTrackIdx_))
            track->Play();
        // The source is looked up after each wait: the scene may have removed it meanwhile.
        const std::size_t index = static_cast<std::size_t>(currTrackIdx_);
        // Waiting before the first test means that even a missing or silent track costs one wait,
        // so the outer loop cannot spin. The loop ends when the list no longer reaches the index,
        // the source is gone or it has stopped playing.
        do {
            co_await WFS_CheckFinishMusicDuration;
        } while (index < BGMList.size() && BGMList[index] && BGMList[index]->IsPlaying());
        co_await GameConfig::WFS_NextBGMPlayDelay;
    }
}

void SoundManager::PlaySFX(eSoundType_SFX type) {
    const auto index = static_cast<std::size_t>(type);
    // A negative value becomes a huge unsigned one, so this single test covers both ends of the
    // range.
    if (index >= SFXList.size()) {
        Missing(fmt::format("effect source {}", static_cast<int>(type)));
        return;
    }
    if (eng::AudioSource* s = Source(SFXList[index], "effect source {}", static_cast<int>(type)))
        s->Play();
}

void SoundManager::PlaySFX(eng::AudioSource& source) {
    source.Play();
}

eng::AudioClip* SoundManager::GetAudioClip(eSoundType_SFX type) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= SFXList.size()) {
        Missing(fmt::format("effect source {}", static_cast<int>(type)));
        return nullptr;
    }
    eng::AudioSource* s = Source(SFXList[index], "effect source {}", static_cast<int>(type));
    // Null can mean that the source is missing or that it has no clip.
    return s ? s->Clip.Get() : nullptr;
}

void SoundManager::Mute(const eng::Ref<eng::AudioMixer>& mixer, bool isMute, const char* name) {
    // The value is in decibels, where 0 leaves the level unchanged. Unmuting therefore sets 0 and
    // does not bring back an earlier volume.
    if (eng::AudioMixer* m = mixer.Get())
        m->SetFloat("Volume", isMute ? eng::AudioMixer::SilentDecibels : 0.0f);
    else
        eng::Log::Error("SoundManager: no {} mixer to mute", name);
}

void SoundManager::BGMMute(bool isMute) {
    Mute(BGMMixer, isMute, "music");
}

void SoundManager::SFXMute(bool isMute) {
    Mute(SFXMixer, isMute, "effects");
}

CharacterSoundData* SoundManager::Character(int characterIdx) {
    if (characterIdx < 0 || static_cast<std::size_t>(characterIdx) >= CharacterSounds.size()) {
        Missing(fmt::format("the sounds of character {}", characterIdx));
        return nullptr;
    }
    // Points into the vector, so use it at once; resizing CharacterSounds can invalidate it.
    return &CharacterSounds[static_cast<std::size_t>(characterIdx)];
}

void SoundManager::SFX_CharacterSound_Jumping(int characterIdx) {
    const CharacterSoundData* sounds = Character(characterIdx);
    if (!sounds)
        return;
    // Draws 0 to 3 whatever the list's length. With three jump sounds a draw of 3 is reported and
    // stays silent; a fifth sound is never drawn.
    const int r = eng::Random::Default().Range(0, 4);
    const auto& jumps = sounds->SFX_Jumping;
    if (static_cast<std::size_t>(r) >= jumps.size()) {
        Missing(fmt::format("jump sound {} of character {}", r, characterIdx));
        return;
    }
    if (eng::AudioSource* s =
            Source(jumps[static_cast<std::size_t>(r)], "jump sound {} of character {}", r, characterIdx))
        s->Play();
}

void SoundManager::SFX_CharacterSound_Reborn(int characterIdx) {
    // Character returns null for an unknown index, and a null from Source also ends the call
    // without a sound.
    if (const CharacterSoundData* sounds = Character(characterIdx))
        if (eng::AudioSource* s = Source(sounds->SFX_Reborn, "reborn sound of character {}", characterIdx))
            s->Play();
}

void SoundManager::SFX_CharacterSound_Death(int characterIdx) {
    if (const CharacterSoundData* sounds = Character(characterIdx))
        if (eng::AudioSource* s = Source(sounds->SFX_Death, "death sound of character {}", characterIdx))
            s->Play();
}
