#include "foundations/OmbrixTweenSetup.h"

#include "engine/tween/Tweens.h"

void OmbrixTweenSetup::ApplyTo(eng::Tween& tween) const {
    tween.WithId(Key);
    if (Curve)
        tween.WithCurve(*Curve);
    else
        tween.WithEase(EaseType);
    tween.WithLoops(Loop, LoopType).WithDelay(Delay).InRealTime(IgnoreTimeScale);
}

void OmbrixTweenSetup::KillKey(eng::World& world, const std::string& key) {
    eng::Tweens& tweens = eng::Tweens::Of(world);
    if (tweens.IsTweening(key))
        tweens.Kill(key);
}

bool OmbrixTweenSetup::IsLive(eng::World& world, const std::string& key) {
    return eng::Tweens::Of(world).IsTweening(key);
}
