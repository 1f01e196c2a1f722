/*
 * Moves the object by choosing one of four coordinate spaces and giving the tween a matching
 * getter and setter. RunTween fixes the space, then the base's Restart kills the old tween, calls
 * PlaceAtStart and only then invokes the lambda that builds the new one. Restart applies the
 * settings and the end callback; a start callback is added afterwards to the tween it returns.
 */
#include "foundations/OmbrixTweenPosition.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

#include <utility>

// Keeps a rectangle already found; a RectTransform added after creation counts only once this is
// called again.
void OmbrixTweenPosition::FindRectTransform() {
    if (!RectTrans)
        RectTrans = GetComponent<eng::RectTransform>();
}

OmbrixTweenPosition::Space OmbrixTweenPosition::CurrentSpace() const {
    if (IsLocal)
        return RectTrans ? Space::LocalAnchored : Space::LocalTransform;
    return RectTrans ? Space::WorldRect : Space::WorldTransform;
}

void OmbrixTweenPosition::Place(Space space) {
    switch (space) {
    case Space::LocalAnchored:
        RectTrans->AnchoredPosition({StartPosition.x, StartPosition.y});
        break;
    case Space::LocalTransform:
        GetTransform().LocalPosition(StartPosition);
        break;
    case Space::WorldRect:
        RectTrans->Position(StartPosition);
        break;
    case Space::WorldTransform:
        GetTransform().Position(StartPosition);
        break;
    }
}

void OmbrixTweenPosition::RunTween(std::function<void()> endCallback, std::function<void()> startCallback) {
    const Space space = CurrentSpace();
    const bool onRect = space == Space::LocalAnchored || space == Space::WorldRect;
    eng::Tween tween = Restart(
        [&] {
            // The getter and setter outlive this lambda, so they capture these Refs by value; the
            // builder itself can capture by reference, as Restart runs it before returning.
            const eng::Ref<eng::Transform> t(GetTransform());
            const eng::Ref<eng::RectTransform> rect = RectTrans;
            std::function<eng::Vector3()> getter;
            std::function<void(eng::Vector3)> setter;
            switch (space) {
            case Space::LocalAnchored:
                getter = [rect] {
                    const eng::Vector2 a = rect->AnchoredPosition();
                    // The tween works in Vector3, so z is padded with 0 here and dropped by the
                    // setter: an end value of (10, 20, 5) is written as (10, 20).
                    return eng::Vector3(a.x, a.y, 0.0f);
                };
                setter = [rect](eng::Vector3 v) { rect->AnchoredPosition({v.x, v.y}); };
                break;
            case Space::LocalTransform:
                getter = [t] { return t->LocalPosition(); };
                setter = [t](eng::Vector3 v) { t->LocalPosition(v); };
                break;
            case Space::WorldRect:
                getter = [rect] { return rect->Position(); };
                setter = [rect](eng::Vector3 v) { rect->Position(v); };
                break;
            case Space::WorldTransform:
                getter = [t] { return t->Position(); };
                setter = [t](eng::Vector3 v) { t->Position(v); };
                break;
            }
            return eng::Tweens::Of(GetWorld())
                .To(std::move(getter), std::move(setter), EndPosition, Duration)
                .WithTarget(onRect ? static_cast<const eng::Object&>(*rect) : *t);
        },
        std::move(endCallback));
    // In the world spaces the start callback is held but never called.
    const bool local = space == Space::LocalAnchored || space == Space::LocalTransform;
    if (local && startCallback)
        tween.WhenStarted(std::move(startCallback));
}

bool OmbrixTweenPosition::IsTweening() const {
    // Looks at the object's own flag, so a switched-off parent alone does not make this false.
    if (!GetGameObject().ActiveSelf())
        return false;
    return OmbrixTweenSetup::IsLive(GetWorld(), TweenKey());
}
