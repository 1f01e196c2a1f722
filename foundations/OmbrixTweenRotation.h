#pragma once
// Turns its object from the Euler angles StartAngle to EndAngle (degrees), locally or in the world, in one
// of the rotation modes; one tween at a time, under TweenKey. The roulette drives it.
#include "engine/core/Fields.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopMode.h"
#include "engine/tween/RotationMode.h"
#include "foundations/OmbrixTweenComponent.h"

#include <functional>
#include <string>

class OmbrixTweenRotation final : public OmbrixTweenComponent<OmbrixTweenRotation> {
public:
    eng::Vector3 StartAngle;
    eng::Vector3 EndAngle;
    eng::RotationMode RotMode = eng::RotationMode::Fast;
    bool IgnoreTimeScale = false;
    bool IsAlwaysPlay = false;
    bool IsLocal = true;
    float Delay = 0.0f;
    float Duration = 1.0f;
    int Loop = -1;
    eng::LoopMode LoopType = eng::LoopMode::Incremental;
    eng::Ease EaseType = eng::Ease::Linear;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("StartAngle", &OmbrixTweenRotation::StartAngle),
            eng::Tunable("EndAngle", &OmbrixTweenRotation::EndAngle),
            eng::Tunable("RotMode", &OmbrixTweenRotation::RotMode),
            eng::Tunable("IgnoreTimeScale", &OmbrixTweenRotation::IgnoreTimeScale),
            eng::Tunable("IsAlwaysPlay", &OmbrixTweenRotation::IsAlwaysPlay),
            eng::Tunable("IsLocal", &OmbrixTweenRotation::IsLocal),
            eng::Tunable("Delay", &OmbrixTweenRotation::Delay),
            eng::Tunable("Duration", &OmbrixTweenRotation::Duration),
            eng::Tunable("Loop", &OmbrixTweenRotation::Loop),
            eng::Tunable("LoopType", &OmbrixTweenRotation::LoopType),
            eng::Tunable("EaseType", &OmbrixTweenRotation::EaseType),
        };
    }

    void RunTween(std::function<void()> callback = {});
    void PlaceAtStart();
    // Whether a tween carries the key, whatever the object's activity.
    bool IsTweening() const { return KeyIsLive(); }
};
