#pragma once
// Plays a clip on its object: from the start on Play, through an optional mixer channel, once or
// looped. Switching the object off or destroying the source stops it; PlayOnAwake plays at each enable.
// Playing without a clip does nothing (one error line per source).
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/scene/Behaviour.h"

namespace eng {

class AudioSource final : public Behaviour {
public:
    Ref<AudioClip> Clip;
    Ref<AudioMixer> Output;
    bool Loop = false;
    float Volume = 1.0f; // 0 to 1; SetVolume changes a sound in progress
    bool PlayOnAwake = false;

    static constexpr auto Fields() {
        return FieldList{Tunable("Clip", &AudioSource::Clip), Tunable("Output", &AudioSource::Output),
                         Tunable("Loop", &AudioSource::Loop), Tunable("Volume", &AudioSource::Volume),
                         Tunable("PlayOnAwake", &AudioSource::PlayOnAwake)};
    }
    static constexpr auto Methods() {
        return MethodList{Method("Play", &AudioSource::Play), Method("Stop", &AudioSource::Stop)};
    }

    void Play();
    void Stop();
    bool IsPlaying() const;
    void SetVolume(float volume);
    // Turning the loop off lets the pass in progress finish.
    void SetLoop(bool loop);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyed() override;

private:
    Audio::VoiceId voice_;
    bool saidNoClip_ = false;
};

} // namespace eng
