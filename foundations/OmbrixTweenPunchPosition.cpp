#include "foundations/OmbrixTweenPunchPosition.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "foundations/OmbrixTweenSetup.h"

#include <fmt/format.h>

#include <utility>

std::string OmbrixTweenPunchPosition::TweenKey() const {
    return fmt::format("{}_OmbrixTweenPunchPosition", GetInstanceID());
}

void OmbrixTweenPunchPosition::PlaceAtStart() {
    if (IsLocal)
        GetTransform().LocalPosition(StartPosition);
    else
        GetTransform().Position(StartPosition);
}

void OmbrixTweenPunchPosition::RunTween(std::function<void()> callback) {
    KillTween();
    PlaceAtStart();
    // The punch always works on the local position, also after a world placement.
    eng::Tween tween =
        eng::Tweens::Of(GetWorld()).PunchLocalPosition(GetTransform(), Punch, Duration, Vibrato, Elasticity);
    OmbrixTweenSetup::Apply(*this, tween, std::move(callback));
}

void OmbrixTweenPunchPosition::KillTween() {
    OmbrixTweenSetup::KillKey(GetWorld(), TweenKey());
}

void OmbrixTweenPunchPosition::Init(bool beKillTween) {
    if (beKillTween)
        KillTween();
    PlaceAtStart();
}
