/*
 * Turns a component's settings into calls on its tween, and later reaches that tween by the same
 * string key: Configure sets it as the id, KillKey and IsLive look it up among the world's tweens.
 */
#include "foundations/OmbrixTweenSetup.h"

#include "engine/tween/Tweens.h"

void OmbrixTweenSetup::Configure(eng::Tween& tween, std::string key, const eng::AnimationCurve* curve,
                                 eng::Ease ease, int loop, eng::LoopMode loopType, float delay,
                                 bool realTime) {
    tween.WithId(std::move(key));
    // Null when the component has no curve switch or it is off.
    if (curve)
        tween.WithCurve(*curve);
    else
        tween.WithEase(ease);
    tween.WithLoops(loop, loopType).WithDelay(delay).InRealTime(realTime);
}

void OmbrixTweenSetup::KillKey(eng::World& world, const std::string& key) {
    eng::Tweens& tweens = eng::Tweens::Of(world);
    if (tweens.IsTweening(key))
        tweens.Kill(key);
}

bool OmbrixTweenSetup::IsLive(eng::World& world, const std::string& key) {
    return eng::Tweens::Of(world).IsTweening(key);
}
