/*
 * Puts the object at StartScale, or runs a tween that reads and writes its local scale on the way
 * to EndScale.
 */
#include "foundations/OmbrixTweenScale.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

#include <utility>

void OmbrixTweenScale::PlaceAtStart() {
    GetTransform().LocalScale(StartScale);
}

void OmbrixTweenScale::RunTween(std::function<void()> callback) {
    Restart(
        [&] {
            // The accessors below copy this reference, because the tween calls them after the
            // builder has returned.
            const eng::Ref<eng::Transform> t(GetTransform());
            return eng::Tweens::Of(GetWorld())
                .To([t] { return t->LocalScale(); }, [t](eng::Vector3 v) { t->LocalScale(v); }, EndScale,
                    Duration)
                .WithTarget(*t);
        },
        std::move(callback));
}
