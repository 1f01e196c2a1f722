/*
 * Holds the settings of a position punch, which the base's Restart runs in two steps: PlaceAtStart
 * first puts the object at StartPosition, then the punch is built from that place. Having no
 * IsAlwaysPlay member, the class gives the base's enable and start hooks nothing to run.
 */
#pragma once
// Places its object at StartPosition (local or world) and punches its local position by Punch, in scaled
// game time; one tween at a time, under TweenKey. Started only by RunTween.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Fields.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopMode.h"
#include "foundations/OmbrixTweenComponent.h"

#include <functional>
#include <string>

class OmbrixTweenPunchPosition final : public OmbrixTweenComponent<OmbrixTweenPunchPosition> {
public:
    eng::Vector3 StartPosition;
    // An offset along the parent's axes, even when StartPosition is a world position.
    eng::Vector3 Punch;
    bool IsLocal = true;
    float Delay = 0.0f;
    float Duration = 1.0f;
    int Loop = 1;
    eng::LoopMode LoopType = eng::LoopMode::Incremental;
    bool UseAnimationCurve = false;
    eng::Ease EaseType = eng::Ease::Linear;
    eng::AnimationCurve Curve;
    // Handed to PunchLocalPosition together with Elasticity when the tween is built, so a change
    // takes effect at the next RunTween.
    int Vibrato = 10;
    float Elasticity = 1.0f;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("StartPosition", &OmbrixTweenPunchPosition::StartPosition),
            eng::Tunable("Punch", &OmbrixTweenPunchPosition::Punch),
            eng::Tunable("IsLocal", &OmbrixTweenPunchPosition::IsLocal),
            eng::Tunable("Delay", &OmbrixTweenPunchPosition::Delay),
            eng::Tunable("Duration", &OmbrixTweenPunchPosition::Duration),
            eng::Tunable("Loop", &OmbrixTweenPunchPosition::Loop),
            eng::Tunable("LoopType", &OmbrixTweenPunchPosition::LoopType),
            eng::Tunable("UseAnimationCurve", &OmbrixTweenPunchPosition::UseAnimationCurve),
            eng::Tunable("EaseType", &OmbrixTweenPunchPosition::EaseType),
            eng::Tunable("Curve", &OmbrixTweenPunchPosition::Curve),
            eng::Tunable("Vibrato", &OmbrixTweenPunchPosition::Vibrato),
            eng::Tunable("Elasticity", &OmbrixTweenPunchPosition::Elasticity),
        };
    }

    void RunTween(std::function<void()> callback = {});
    // Must stay public: the base calls it through a reference to this class and is not a friend.
    void PlaceAtStart();
};
