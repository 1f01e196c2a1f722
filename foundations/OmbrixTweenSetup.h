#pragma once
// The settings every tween component gives its tween: its key as id, its ease (the authored curve when
// asked for; an empty curve eases linearly), its loops, its delay and its clock.
#include "engine/core/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopMode.h"
#include "engine/tween/Tween.h"

#include <string>

namespace eng {
class World;
}

struct OmbrixTweenSetup final {
    std::string Key;
    int Loop = 1;
    eng::LoopMode LoopType = eng::LoopMode::Restart;
    eng::Ease EaseType = eng::Ease::Linear;
    const eng::AnimationCurve* Curve = nullptr; // eases by it instead of EaseType when set
    float Delay = 0.0f;
    bool IgnoreTimeScale = false;

    void ApplyTo(eng::Tween& tween) const;

    // Kills every tween under the key when one is live.
    static void KillKey(eng::World& world, const std::string& key);
    static bool IsLive(eng::World& world, const std::string& key);
};
