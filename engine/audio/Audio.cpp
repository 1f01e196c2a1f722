/*
 * Plays sounds on a fixed table of voices. Play fills a slot and returns an id; the other calls
 * look the voice up by that id, and the device thread reads the same slots through MixInto, so
 * access to the voices goes through mutex_. With a device, mixing moves voices on and ends them;
 * without one, RunPhase and Play retire them by the unscaled clock.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace eng {

// The table gets its full size here and is not resized, so a slot number stays a valid index.
Audio::Audio(World& world) : world_(world), voices_(MaxVoices) {}

// Closing the device waits for a running callback, so it must happen while voices_ and mutex_
// still exist. It is done without the lock, because a callback waiting for mutex_ would otherwise
// never return.
Audio::~Audio() {
    device_.reset();
}

Audio& Audio::Of(World& world) {
    return world.System<Audio>();
}

bool Audio::OpenDevice() {
    if (device_)
        return true;
    try {
        auto made = std::make_unique<SdlAudioDevice>(*this);
        Log::Info("Sound through {}", made->Description());
        // The device is built before the lock is taken, so its thread can already be mixing; the
        // lock covers only the change of device_, which the voice queries read.
        std::lock_guard lock(mutex_);
        device_ = std::move(made);
        return true;
    } catch (const std::runtime_error& e) {
        Log::Info("No audio device ({}): sound stays silent", e.what());
        return false;
    }
}

double Audio::Now() const {
    return world_.GetClock().UnscaledTime();
}

// Callers hold mutex_. An id whose slot has since been reused no longer matches the generation and
// finds nothing. Generation 0 is refused outright, since a default id would otherwise match the
// untouched slot 0.
AudioVoice* Audio::Find(VoiceId id) {
    if (id.generation == 0 || id.slot >= voices_.size() || voices_[id.slot].generation != id.generation)
        return nullptr;
    return &voices_[id.slot];
}

const AudioVoice* Audio::Find(VoiceId id) const {
    return const_cast<Audio*>(this)->Find(id);
}

Audio::VoiceId Audio::Play(const AudioClip& clip, const AudioMixer* mixer, float volume, bool loop) {
    const double now = Now();
    std::lock_guard lock(mutex_);
    // Frees voices that ran out since the last phase, so they don't count as busy below.
    EndSilentVoices(now);
    std::size_t slot = 0;
    // The first idle slot wins. If none is idle, slot ends on the smallest start time: with starts
    // of 5, 3 and 9 it is the second, and a tie keeps the lower slot.
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].playing) {
            slot = i;
            break;
        }
        if (voices_[i].startTime < voices_[slot].startTime)
            slot = i;
    }
    AudioVoice& v = voices_[slot];
    // Read before the reset below clears it. The counter skips 0 when it wraps, as 0 means no
    // voice.
    const std::uint32_t generation = v.generation + 1 == 0 ? 1 : v.generation + 1;
    v = AudioVoice{};
    v.generation = generation;
    v.sound = clip.Sound();
    v.mixerGain = mixer ? mixer->SharedGain() : nullptr;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.loop = loop;
    v.startTime = now;
    v.endTime = now + clip.Length();
    // An empty sound still yields an id, but one that reads as not playing.
    v.playing = v.sound && v.sound->Frames() > 0;
    return VoiceId{static_cast<std::uint32_t>(slot), generation};
}

void Audio::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (AudioVoice* v = Find(id)) {
        v->playing = false;
        v->sound.reset();
    }
}

bool Audio::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const AudioVoice* v = Find(id);
    if (!v || !v->playing)
        return false;
    // Compares with the clock itself, because a silent voice past its end keeps its playing flag
    // until EndSilentVoices next runs.
    return device_ || v->loop || Now() < v->endTime;
}

void Audio::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (AudioVoice* v = Find(id))
        v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void Audio::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    AudioVoice* v = Find(id);
    if (!v || v->loop == loop)
        return;
    v->loop = loop;
    if (!loop && v->sound) {
        // The pass in progress finishes.
        const double length = v->sound->Seconds();
        // Rounds up to whole passes: a 2 s sound started at 10 and unlooped at 15 has done 2.5
        // passes, so it ends after 3, at 16. The minimum of one pass covers unlooping at the very
        // moment of the start.
        const double passes = length > 0.0 ? std::ceil((Now() - v->startTime) / length) : 0.0;
        v->endTime = v->startTime + std::max(1.0, passes) * length;
    }
}

std::size_t Audio::PlayingCount() const {
    const double now = Now();
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), [&](const AudioVoice& v) {
        return v.playing && (device_ || v.loop || now < v.endTime);
    }));
}

void Audio::EndSilentVoices(double now) {
    if (device_)
        return;
    for (AudioVoice& v : voices_)
        if (v.playing && !v.loop && now >= v.endTime) {
            v.playing = false;
            v.sound.reset();
        }
}

void Audio::RunPhase(FramePhase) {
    const double now = Now();
    std::lock_guard lock(mutex_);
    EndSilentVoices(now);
}

void Audio::OnWorldClearing() {
    std::lock_guard lock(mutex_);
    for (AudioVoice& v : voices_) {
        v.playing = false;
        v.sound.reset();
    }
}

void Audio::MixInto(float* out, int frames, int rate) {
    std::lock_guard lock(mutex_);
    MixVoices(voices_, std::span<float>(out, static_cast<std::size_t>(frames) * 2), rate);
}

} // namespace eng
