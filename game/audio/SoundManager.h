#pragma once
// Plays the game's sound through the scene's sources: the background-music loop (a random track to its
// end, then 8 s of real time), one effect source per eSoundType_SFX, the characters' jump, death and
// reborn sounds, and the mute switches of the music and effects mixers. Reached through Instance()
// behind IsValid() by the player, the obstacles, the screens and PlaySound.
//
// A list shorter than a call expects (no music, fewer effect sources than kinds, a character without
// sounds, fewer than four jump sounds) skips that sound with one error line per missing entry.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/routine/Waits.h"
#include "foundations/SceneSingletonDontDestory.h"
#include "game/audio/CharacterSoundData.h"
#include "game/audio/eSoundType_SFX.h"

#include <fmt/format.h>
#include <set>
#include <string>
#include <vector>

class SoundManager final : public SceneSingletonDontDestory<SoundManager> {
public:
    std::vector<eng::Ref<eng::AudioSource>> BGMList;
    std::vector<eng::Ref<eng::AudioSource>> SFXList;
    eng::Ref<eng::AudioMixer> BGMMixer;
    eng::Ref<eng::AudioMixer> SFXMixer;
    std::vector<CharacterSoundData> CharacterSounds;
    const eng::WaitForSecondsRealtime WFS_CheckFinishMusicDuration{1.0f};

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("BGMList", &SoundManager::BGMList),
                              eng::Tunable("SFXList", &SoundManager::SFXList),
                              eng::Tunable("BGMMixer", &SoundManager::BGMMixer),
                              eng::Tunable("SFXMixer", &SoundManager::SFXMixer),
                              eng::Tunable("CharacterSounds", &SoundManager::CharacterSounds)};
    }

    void PlaySFX(eSoundType_SFX type);
    void PlaySFX(eng::AudioSource& source);
    // The clip of the kind's source; null (with the error line) when there is none.
    eng::AudioClip* GetAudioClip(eSoundType_SFX type);
    void BGMMute(bool isMute);
    void SFXMute(bool isMute);
    void SFX_CharacterSound_Jumping(int characterIdx);
    void SFX_CharacterSound_Reborn(int characterIdx);
    void SFX_CharacterSound_Death(int characterIdx);

    // The music track playing now; -1 before the first and while there is none.
    int CurrentTrack() const { return currTrackIdx_; }

protected:
    void Start() override;

private:
    eng::Routine PlayBGMCor();
    // The live source; the description of a missing one is only made when it is reported.
    template <class... A>
    eng::AudioSource* Source(const eng::Ref<eng::AudioSource>& source, fmt::format_string<A...> what,
                             A&&... args) {
        eng::AudioSource* s = source.Get();
        if (!s)
            Missing(fmt::format(what, std::forward<A>(args)...));
        return s;
    }
    void Missing(const std::string& what);
    // The character's sounds; null (with the error line) for an index without an entry.
    CharacterSoundData* Character(int characterIdx);
    static void Mute(const eng::Ref<eng::AudioMixer>& mixer, bool isMute, const char* name);

    int currTrackIdx_ = -1;
    std::set<std::string, std::less<>> reported_;
};
