#pragma once
// What the tween components share: the settings each gives its tween, read from the component's common
// fields by name (TweenKey as id; the authored curve when UseAnimationCurve is set, else EaseType; Loop
// with LoopType; Delay; IgnoreTimeScale), and the kill and query by key. A component without
// UseAnimationCurve or IgnoreTimeScale eases by EaseType in scaled game time.
#include "engine/core/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopMode.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>
#include <utility>

namespace eng {
class World;
}

struct OmbrixTweenSetup final {
    OmbrixTweenSetup() = delete;

    // Also sets the completion callback when one is given.
    template <class Component>
    static void Apply(const Component& c, eng::Tween& tween, std::function<void()> onComplete) {
        const eng::AnimationCurve* curve = nullptr;
        if constexpr (requires { c.UseAnimationCurve; })
            curve = c.UseAnimationCurve ? &c.Curve : nullptr;
        bool realTime = false;
        if constexpr (requires { c.IgnoreTimeScale; })
            realTime = c.IgnoreTimeScale;
        Configure(tween, c.TweenKey(), curve, c.EaseType, c.Loop, c.LoopType, c.Delay, realTime);
        if (onComplete)
            tween.WhenComplete(std::move(onComplete));
    }

    // Kills every tween under the key when one is live.
    static void KillKey(eng::World& world, const std::string& key);
    static bool IsLive(eng::World& world, const std::string& key);

private:
    static void Configure(eng::Tween& tween, std::string key, const eng::AnimationCurve* curve,
                          eng::Ease ease, int loop, eng::LoopMode loopType, float delay, bool realTime);
};
