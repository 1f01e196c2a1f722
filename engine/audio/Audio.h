#pragma once
// The world's sound: a fixed table of voices that sources play on, heard through the default audio
// device (SDL, mixed on the device's own thread) or, without one, kept silently: a silent voice still
// plays for its clip's length by the world's real clock, so "is it playing" reads the same in headless
// runs and tests. Sound ignores the time scale: a paused game keeps its music going.
#include "engine/audio/AudioVoice.h"
#include "engine/scene/WorldSystem.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace eng {

class AudioClip;
class AudioMixer;
class SdlAudioDevice;
class World;

class Audio final : public WorldSystem {
public:
    static constexpr FramePhase Phases[] = {FramePhase::EndOfFrame};
    explicit Audio(World& world);
    ~Audio() override;
    void RunPhase(FramePhase phase) override;
    void OnWorldClearing() override;

    static Audio& Of(World& world);

    // Opens the default audio device; false, staying silent with one line, when there is none.
    bool OpenDevice();
    bool HasDevice() const { return device_ != nullptr; }

    struct VoiceId {
        std::uint32_t slot = 0;
        std::uint32_t generation = 0; // 0: no voice
    };
    // Starts the clip from its beginning; when every voice is busy the oldest one is taken.
    VoiceId Play(const AudioClip& clip, const AudioMixer* mixer, float volume, bool loop);
    void Stop(VoiceId id);
    bool IsPlaying(VoiceId id) const;
    void SetVolume(VoiceId id, float volume);
    void SetLoop(VoiceId id, bool loop);
    std::size_t PlayingCount() const;

    // The device thread's call: fills `frames` stereo frames at the device's rate.
    void MixInto(float* out, int frames, int rate);

    static constexpr std::size_t MaxVoices = 32;

private:
    AudioVoice* Find(VoiceId id);
    const AudioVoice* Find(VoiceId id) const;
    double Now() const;
    // Without a device a voice ends by the clock.
    void EndSilentVoices(double now);

    World& world_;
    mutable std::mutex mutex_;
    std::vector<AudioVoice> voices_;
    std::unique_ptr<SdlAudioDevice> device_;
};

} // namespace eng
