#pragma once
// A rolling egg released by its maker: it grows along a position tween from a start point to an end
// point, rumbles once it has touched ground, knocks an alive player back, and shrinks away once it has
// dropped below DisableHeight.
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "foundations/OmbrixTweenPosition.h"
#include "foundations/OmbrixTweenScale.h"
#include "game/audio/eSoundType_SFX.h"

class ThirdPersonController;

class RollingEgg final : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> DisableHeight;
    eng::Ref<eng::Transform> TweenPosStartPoint;
    eng::Ref<eng::Transform> TweenPosEndPoint;
    float TweenScaleStartValue = 1.0f;
    float TweenScaleEndValue = 1.0f;
    eng::Ref<eng::AudioSource> SFX;
    eng::Ref<OmbrixTweenPosition> TweenPos;
    eng::Ref<OmbrixTweenScale> TweenScale;
    bool IsGoingDisable = false;
    bool IsStartRolling = false; // touched ground since the last Init
    const eng::WaitForSeconds WFS_PlayRumbleSFX_Delay{1.0f};

    static constexpr float PushBackPower = 10.0f;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("DisableHeight", &RollingEgg::DisableHeight),
            eng::Tunable("TweenPosStartPoint", &RollingEgg::TweenPosStartPoint),
            eng::Tunable("TweenPosEndPoint", &RollingEgg::TweenPosEndPoint),
            eng::Tunable("TweenScaleStartValue", &RollingEgg::TweenScaleStartValue),
            eng::Tunable("TweenScaleEndValue", &RollingEgg::TweenScaleEndValue),
            eng::Tunable("SFX", &RollingEgg::SFX),
            eng::Tunable("TweenPos", &RollingEgg::TweenPos),
            eng::Tunable("TweenScale", &RollingEgg::TweenScale),
            eng::State("IsGoingDisable", &RollingEgg::IsGoingDisable),
            eng::State("IsStartRolling", &RollingEgg::IsStartRolling),
        };
    }

    // Restarts the roll: grows from the start scale while it moves from the start point.
    void Init();

protected:
    void OnCreated() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnCollisionEnter(eng::Collision& collision) override;

private:
    void PushPlayer(ThirdPersonController& player);
    void PlaySound_Landing();
    void PlaySound_Rumble();
    void PlaySound(eSoundType_SFX type, bool loop);
    eng::Routine PlaySFX_RumbleCor();
    void SetScaleTween(float from, float to);
};
