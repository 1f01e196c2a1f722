#include "foundations/OmbrixTweenPunchPosition.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

#include <utility>

void OmbrixTweenPunchPosition::PlaceAtStart() {
    if (IsLocal)
        GetTransform().LocalPosition(StartPosition);
    else
        GetTransform().Position(StartPosition);
}

void OmbrixTweenPunchPosition::RunTween(std::function<void()> callback) {
    // The punch always works on the local position, also after a world placement.
    Restart(
        [&] {
            return eng::Tweens::Of(GetWorld())
                .PunchLocalPosition(GetTransform(), Punch, Duration, Vibrato, Elasticity);
        },
        std::move(callback));
}
