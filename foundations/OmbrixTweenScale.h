#pragma once
// Tweens its object's local scale from StartScale to EndScale; one tween at a time, under TweenKey. The
// rolling egg drives it to grow and to shrink away.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Fields.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopMode.h"

#include <functional>
#include <string>

class OmbrixTweenScale final : public eng::Behaviour {
public:
    eng::Vector3 StartScale = eng::Vector3::One();
    eng::Vector3 EndScale = eng::Vector3::One();
    bool IgnoreTimeScale = false;
    bool IsAlwaysPlay = false;
    float Delay = 0.0f;
    float Duration = 1.0f;
    int Loop = 1;
    eng::LoopMode LoopType = eng::LoopMode::Incremental;
    eng::Ease EaseType = eng::Ease::Linear;
    bool UseAnimationCurve = false;
    eng::AnimationCurve Curve;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("StartScale", &OmbrixTweenScale::StartScale),
            eng::Tunable("EndScale", &OmbrixTweenScale::EndScale),
            eng::Tunable("IgnoreTimeScale", &OmbrixTweenScale::IgnoreTimeScale),
            eng::Tunable("IsAlwaysPlay", &OmbrixTweenScale::IsAlwaysPlay),
            eng::Tunable("Delay", &OmbrixTweenScale::Delay),
            eng::Tunable("Duration", &OmbrixTweenScale::Duration),
            eng::Tunable("Loop", &OmbrixTweenScale::Loop),
            eng::Tunable("LoopType", &OmbrixTweenScale::LoopType),
            eng::Tunable("EaseType", &OmbrixTweenScale::EaseType),
            eng::Tunable("UseAnimationCurve", &OmbrixTweenScale::UseAnimationCurve),
            eng::Tunable("Curve", &OmbrixTweenScale::Curve),
        };
    }

    // "<instance id>_OmbrixTweenScale", formatted anew at every use.
    std::string TweenKey() const;
    void RunTween(std::function<void()> callback = {});
    void KillTween();
    void Init(bool beKillTween);
    // Whether a tween carries the key, whatever the object's activity.
    bool IsTweening() const;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override { KillTween(); }
};
