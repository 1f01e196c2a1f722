#pragma once
// Plays one of the three intro effects a set delay of game time after it starts (or when content
// calls PlaySoundEffect).
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/scene/Behaviour.h"

class PlaySound final : public eng::Behaviour {
public:
    float Delay = 0.0f; // seconds of game time
    bool AutoPlay = false;
    int SoundType = 0; // 0 wind-fly, 1 first hit, 2 second hit

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("Delay", &PlaySound::Delay),
                              eng::Tunable("AutoPlay", &PlaySound::AutoPlay),
                              eng::Tunable("SoundType", &PlaySound::SoundType)};
    }
    static constexpr auto Methods() {
        return eng::MethodList{eng::Method("PlaySoundEffect", &PlaySound::PlaySoundEffect)};
    }

    void PlaySoundEffect(int type);

protected:
    void Start() override;

private:
    eng::Routine PlaySoundCor();
};
