#include "foundations/OmbrixTweenPunchScale.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "foundations/OmbrixTweenSetup.h"

#include <fmt/format.h>

#include <utility>

std::string OmbrixTweenPunchScale::TweenKey() const {
    return fmt::format("{}_OmbrixTweenPunchScale", GetInstanceID());
}

void OmbrixTweenPunchScale::RunTween(std::function<void()> callback) {
    KillTween();
    eng::Tween tween =
        eng::Tweens::Of(GetWorld()).PunchLocalScale(GetTransform(), Punch, Duration, Vibrato, Elasticity);
    OmbrixTweenSetup::Apply(*this, tween, std::move(callback));
}

void OmbrixTweenPunchScale::KillTween() {
    OmbrixTweenSetup::KillKey(GetWorld(), TweenKey());
    GetTransform().LocalScale(StartScale);
}

void OmbrixTweenPunchScale::Init(bool beKillTween) {
    if (beKillTween)
        KillTween();
    GetTransform().LocalScale(StartScale);
}
