#pragma once
// Tweens its object's local scale from StartScale to EndScale; one tween at a time, under TweenKey. The
// rolling egg drives it to grow and to shrink away.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Fields.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopMode.h"
#include "foundations/OmbrixTweenComponent.h"

#include <functional>
#include <string>

class OmbrixTweenScale final : public OmbrixTweenComponent<OmbrixTweenScale> {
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

    void RunTween(std::function<void()> callback = {});
    void PlaceAtStart();
    // Whether a tween carries the key, whatever the object's activity.
    bool IsTweening() const { return KeyIsLive(); }
};
