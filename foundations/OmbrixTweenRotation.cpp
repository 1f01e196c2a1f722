#include "foundations/OmbrixTweenRotation.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "foundations/OmbrixTweenSetup.h"

#include <fmt/format.h>

#include <utility>

std::string OmbrixTweenRotation::TweenKey() const {
    return fmt::format("{}_OmbrixTweenRotation", GetInstanceID());
}

void OmbrixTweenRotation::OnEnable() {
    if (IsAlwaysPlay)
        RunTween();
}

void OmbrixTweenRotation::Start() {
    if (IsAlwaysPlay)
        RunTween();
}

void OmbrixTweenRotation::PlaceAtStart() {
    const eng::Quaternion start = eng::Quaternion::Euler(StartAngle);
    if (IsLocal)
        GetTransform().LocalRotation(start);
    else
        GetTransform().Rotation(start);
}

void OmbrixTweenRotation::RunTween(std::function<void()> callback) {
    KillTween();
    PlaceAtStart();
    eng::Tweens& tweens = eng::Tweens::Of(GetWorld());
    eng::Tween tween = IsLocal ? tweens.RotateLocal(GetTransform(), EndAngle, Duration, RotMode)
                               : tweens.Rotate(GetTransform(), EndAngle, Duration, RotMode);
    OmbrixTweenSetup::Apply(*this, tween, std::move(callback));
}

void OmbrixTweenRotation::KillTween() {
    OmbrixTweenSetup::KillKey(GetWorld(), TweenKey());
}

void OmbrixTweenRotation::Init(bool beKillTween) {
    if (beKillTween)
        KillTween();
    PlaceAtStart();
}

bool OmbrixTweenRotation::IsTweening() const {
    return OmbrixTweenSetup::IsLive(GetWorld(), TweenKey());
}
