/*
 * Places the object at StartAngle, then builds a local or world rotation tween as IsLocal says.
 */
#include "foundations/OmbrixTweenRotation.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

#include <utility>

void OmbrixTweenRotation::PlaceAtStart() {
    const eng::Quaternion start = eng::Quaternion::Euler(StartAngle);
    if (IsLocal)
        GetTransform().LocalRotation(start);
    else
        GetTransform().Rotation(start);
}

void OmbrixTweenRotation::RunTween(std::function<void()> callback) {
    Restart(
        [&] {
            eng::Tweens& tweens = eng::Tweens::Of(GetWorld());
            // EndAngle is passed as Euler angles with RotMode, not as a quaternion, which could
            // not tell 360 degrees from 0.
            return IsLocal ? tweens.RotateLocal(GetTransform(), EndAngle, Duration, RotMode)
                           : tweens.Rotate(GetTransform(), EndAngle, Duration, RotMode);
        },
        std::move(callback));
}
