/*
 * Runs an egg through one release at a time: Init starts both tweens and clears the two flags,
 * Update waits for the drop below DisableHeight, then for the shrink to end, and switches the
 * object off so that it can be released again. Ground contact only starts the sounds, and a
 * trigger contact only pushes the player; neither affects the tweens.
 */
#include "game/map/RollingEgg.h"

#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/map/PlayerContact.h"
#include "game/player/ThirdPersonController.h"

void RollingEgg::OnCreated() {
    // The points are read once, here; moving them later does not change the path. A missing point
    // leaves the tween's own end as it is.
    if (TweenPos) {
        if (TweenPosStartPoint)
            TweenPos->StartPosition = TweenPosStartPoint->Position();
        if (TweenPosEndPoint)
            TweenPos->EndPosition = TweenPosEndPoint->Position();
    }
    SetScaleTween(TweenScaleStartValue, TweenScaleEndValue);
}

void RollingEgg::SetScaleTween(float from, float to) {
    if (!TweenScale)
        return;
    TweenScale->StartScale = eng::Vector3::One() * from;
    TweenScale->EndScale = eng::Vector3::One() * to;
}

void RollingEgg::Init() {
    SetScaleTween(TweenScaleStartValue, TweenScaleEndValue);
    if (TweenPos)
        TweenPos->RunTween();
    if (TweenScale)
        TweenScale->RunTween();
    IsGoingDisable = false;
    IsStartRolling = false;
}

void RollingEgg::Update() {
    if (!IsGoingDisable) {
        // Without DisableHeight this is never true, so the egg does not shrink away by itself.
        if (DisableHeight && GetTransform().Position().y < DisableHeight->Position().y) {
            // The growth tween run backwards: with values 0.2 and 1 the egg grew from 0.2 to 1 and
            // now goes from 1 to 0.2. Init puts the ends back in order.
            SetScaleTween(TweenScaleEndValue, TweenScaleStartValue);
            if (TweenScale)
                TweenScale->RunTween();
            IsGoingDisable = true;
        }
        return;
    }
    // Without a scale tween there is nothing to wait for, and the egg goes off on the frame after
    // the drop.
    if (!TweenScale || !TweenScale->IsTweening())
        GetGameObject().SetActive(false);
}

void RollingEgg::OnDisable() {
    if (SFX) {
        // The rumble loops, so it would not end by itself.
        SFX->Stop();
        SFX->SetLoop(false);
    }
    // Switched off with its parent mid-roll: it does not come back mid-roll.
    if (TweenPos && TweenPos->IsTweening())
        GetGameObject().SetActive(false);
}

void RollingEgg::OnTriggerEnter(eng::Collider& other) {
    if (ThirdPersonController* player = PlayerContact::AliveControllerOf(other, "RollingEgg"))
        PushPlayer(*player);
}

void RollingEgg::PushPlayer(ThirdPersonController& player) {
    // The direction runs from the egg to the player and is not normalised here. ThornPillar, whose
    // push kills, passes true as the last argument.
    player.GetHurt(player.GetTransform().Position() - GetTransform().Position(), PushBackPower, false);
}

void RollingEgg::OnCollisionEnter(eng::Collision& collision) {
    // Only the first ground contact after Init counts; later bounces neither repeat the landing
    // sound nor start a second rumble.
    if (IsStartRolling || !collision.GetGameObject().CompareTag("Ground"))
        return;
    IsStartRolling = true;
    PlaySound_Landing();
    StartRoutine(ENG_ROUTINE(PlaySFX_RumbleCor));
}

void RollingEgg::PlaySound_Landing() {
    PlaySound(eSoundType_SFX::SFX_LandingStone, false);
}

void RollingEgg::PlaySound_Rumble() {
    PlaySound(eSoundType_SFX::SFX_RumbleStone, true);
}

void RollingEgg::PlaySound(eSoundType_SFX type, bool loop) {
    if (!SoundManager::IsValid() || !SFX)
        return;
    // Both sounds share one source, so the rumble replaces the landing clip.
    SFX->Clip = SoundManager::Instance()->GetAudioClip(type);
    SFX->SetLoop(loop);
    SFX->Play();
}

eng::Routine RollingEgg::PlaySFX_RumbleCor() {
    co_await WFS_PlayRumbleSFX_Delay;
    PlaySound_Rumble();
}
