/*
 * Turns component calls into calls on the world's Audio, remembering just the id of the last voice
 * started. Once that voice has ended or been taken for another sound, the id finds nothing, so
 * late calls do no harm to others.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

// The old voice is stopped first, so a source never overlaps itself; this happens even when there
// is no clip to start.
void AudioSource::Play() {
    Audio& audio = Audio::Of(GetWorld());
    audio.Stop(voice_);
    voice_ = {};
    const AudioClip* clip = Clip.Get();
    if (!clip || !clip->Sound()) {
        if (!saidNoClip_)
            Log::Error("AudioSource on {} has no clip to play", GetGameObject().Name());
        saidNoClip_ = true;
        return;
    }
    voice_ = audio.Play(*clip, Output.Get(), Volume, Loop);
}

void AudioSource::Stop() {
    if (voice_.generation == 0)
        return;
    Audio::Of(GetWorld()).Stop(voice_);
    voice_ = {};
}

bool AudioSource::IsPlaying() const {
    return voice_.generation != 0 && Audio::Of(GetWorld()).IsPlaying(voice_);
}

void AudioSource::SetVolume(float volume) {
    // Stored as well as forwarded, so the next Play uses it too.
    Volume = volume;
    if (voice_.generation != 0)
        Audio::Of(GetWorld()).SetVolume(voice_, volume);
}

void AudioSource::SetLoop(bool loop) {
    Loop = loop;
    if (voice_.generation != 0)
        Audio::Of(GetWorld()).SetLoop(voice_, loop);
}

void AudioSource::OnEnable() {
    if (PlayOnAwake)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroyed() {
    Stop();
}

} // namespace eng
