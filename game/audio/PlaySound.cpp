/*
 * Plays one of three effects through the SoundManager, either from a delayed routine begun in
 * Start or by a direct call. Other numbers play nothing.
 */
#include "game/audio/PlaySound.h"

#include "game/audio/SoundManager.h"

void PlaySound::Start() {
    if (AutoPlay)
        StartRoutine(ENG_ROUTINE(PlaySoundCor));
}

eng::Routine PlaySound::PlaySoundCor() {
    const eng::WaitForSeconds delay(Delay);
    co_await delay;
    // SoundType is read after the wait, so a change made during the delay still counts.
    PlaySoundEffect(SoundType);
}

void PlaySound::PlaySoundEffect(int type) {
    SoundManager* manager = SoundManager::Instance();
    if (!manager)
        return;
    switch (type) {
    case 0:
        manager->PlaySFX(eSoundType_SFX::SFX_Intro_Chicken_WindFly);
        break;
    case 1:
        manager->PlaySFX(eSoundType_SFX::SFX_Intro_Chicken_Hit1);
        break;
    case 2:
        manager->PlaySFX(eSoundType_SFX::SFX_Intro_Chicken_Hit2);
        break;
    default:
        break;
    }
}
