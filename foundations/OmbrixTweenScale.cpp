#include "foundations/OmbrixTweenScale.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "foundations/OmbrixTweenSetup.h"

#include <fmt/format.h>

#include <utility>

std::string OmbrixTweenScale::TweenKey() const {
    return fmt::format("{}_OmbrixTweenScale", GetInstanceID());
}

void OmbrixTweenScale::OnEnable() {
    if (IsAlwaysPlay)
        RunTween();
}

void OmbrixTweenScale::Start() {
    if (IsAlwaysPlay)
        RunTween();
}

void OmbrixTweenScale::RunTween(std::function<void()> callback) {
    KillTween();
    GetTransform().LocalScale(StartScale);
    const eng::Ref<eng::Transform> t(GetTransform());
    eng::Tween tween = eng::Tweens::Of(GetWorld())
                           .To([t] { return t->LocalScale(); }, [t](eng::Vector3 v) { t->LocalScale(v); },
                               EndScale, Duration)
                           .WithTarget(*t);
    OmbrixTweenSetup::Apply(*this, tween, std::move(callback));
}

void OmbrixTweenScale::KillTween() {
    OmbrixTweenSetup::KillKey(GetWorld(), TweenKey());
}

void OmbrixTweenScale::Init(bool beKillTween) {
    if (beKillTween)
        KillTween();
    GetTransform().LocalScale(StartScale);
}

bool OmbrixTweenScale::IsTweening() const {
    return OmbrixTweenSetup::IsLive(GetWorld(), TweenKey());
}
