/*
 * Punches the scale from a fresh StartScale, set by Restart before the tween is built.
 */
#include "foundations/OmbrixTweenPunchScale.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

#include <utility>

void OmbrixTweenPunchScale::PlaceAtStart() {
    GetTransform().LocalScale(StartScale);
}

void OmbrixTweenPunchScale::RunTween(std::function<void()> callback) {
    Restart(
        [&] {
            return eng::Tweens::Of(GetWorld())
                .PunchLocalScale(GetTransform(), Punch, Duration, Vibrato, Elasticity);
        },
        std::move(callback));
}

// Hides the non-virtual base method; OnDisable, Init and Restart still reach this one through
// Self().
void OmbrixTweenPunchScale::KillTween() {
    OmbrixTweenComponent::KillTween();
    PlaceAtStart();
}
