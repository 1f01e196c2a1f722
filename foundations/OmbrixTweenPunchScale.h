#pragma once
// Punches its object's local scale by Punch from StartScale, in scaled game time; one tween at a time,
// under TweenKey. Started only by RunTween; ending it (KillTween, disabling) always puts the scale back
// to StartScale.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Fields.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopMode.h"
#include "foundations/OmbrixTweenComponent.h"

#include <functional>
#include <string>

class OmbrixTweenPunchScale final : public OmbrixTweenComponent<OmbrixTweenPunchScale> {
public:
    eng::Vector3 StartScale = eng::Vector3::One();
    eng::Vector3 Punch;
    float Delay = 0.0f;
    float Duration = 1.0f;
    int Loop = 1;
    eng::LoopMode LoopType = eng::LoopMode::Incremental;
    bool UseAnimationCurve = false;
    eng::Ease EaseType = eng::Ease::Linear;
    eng::AnimationCurve Curve;
    int Vibrato = 10;
    float Elasticity = 1.0f;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("StartScale", &OmbrixTweenPunchScale::StartScale),
            eng::Tunable("Punch", &OmbrixTweenPunchScale::Punch),
            eng::Tunable("Delay", &OmbrixTweenPunchScale::Delay),
            eng::Tunable("Duration", &OmbrixTweenPunchScale::Duration),
            eng::Tunable("Loop", &OmbrixTweenPunchScale::Loop),
            eng::Tunable("LoopType", &OmbrixTweenPunchScale::LoopType),
            eng::Tunable("UseAnimationCurve", &OmbrixTweenPunchScale::UseAnimationCurve),
            eng::Tunable("EaseType", &OmbrixTweenPunchScale::EaseType),
            eng::Tunable("Curve", &OmbrixTweenPunchScale::Curve),
            eng::Tunable("Vibrato", &OmbrixTweenPunchScale::Vibrato),
            eng::Tunable("Elasticity", &OmbrixTweenPunchScale::Elasticity),
        };
    }

    void RunTween(std::function<void()> callback = {});
    // Kills the live tween, if any, and in every case sets the local scale to StartScale.
    void KillTween();
    void PlaceAtStart();
};
