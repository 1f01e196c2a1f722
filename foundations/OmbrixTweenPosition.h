#pragma once
// Tweens its object's position from StartPosition to EndPosition, in one of four spaces: with IsLocal the
// UI rectangle's anchored position (x, y; z is dropped) when the object has one, else the local position;
// without IsLocal the world position (of the rectangle or of the transform). One tween at a time, under
// TweenKey. Used by the option switches' knobs, the rolling egg's path and the ending walk.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopMode.h"
#include "engine/ui/RectTransform.h"
#include "foundations/OmbrixTweenComponent.h"

#include <functional>
#include <string>

class OmbrixTweenPosition final : public OmbrixTweenComponent<OmbrixTweenPosition> {
public:
    eng::Vector3 StartPosition;
    eng::Vector3 EndPosition;
    bool IgnoreTimeScale = false;
    bool IsAlwaysPlay = false;
    bool IsLocal = true;
    float Delay = 0.0f;
    float Duration = 1.0f;
    int Loop = -1;
    eng::LoopMode LoopType = eng::LoopMode::Incremental;
    eng::Ease EaseType = eng::Ease::Linear;
    bool UseAnimationCurve = false;
    eng::AnimationCurve Curve;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("StartPosition", &OmbrixTweenPosition::StartPosition),
            eng::Tunable("EndPosition", &OmbrixTweenPosition::EndPosition),
            eng::Tunable("IgnoreTimeScale", &OmbrixTweenPosition::IgnoreTimeScale),
            eng::Tunable("IsAlwaysPlay", &OmbrixTweenPosition::IsAlwaysPlay),
            eng::Tunable("IsLocal", &OmbrixTweenPosition::IsLocal),
            eng::Tunable("Delay", &OmbrixTweenPosition::Delay),
            eng::Tunable("Duration", &OmbrixTweenPosition::Duration),
            eng::Tunable("Loop", &OmbrixTweenPosition::Loop),
            eng::Tunable("LoopType", &OmbrixTweenPosition::LoopType),
            eng::Tunable("EaseType", &OmbrixTweenPosition::EaseType),
            eng::Tunable("UseAnimationCurve", &OmbrixTweenPosition::UseAnimationCurve),
            eng::Tunable("Curve", &OmbrixTweenPosition::Curve),
            eng::State("RectTrans", &OmbrixTweenPosition::RectTrans),
        };
    }

    // Ends the running tween (without its callbacks), places the object at StartPosition and tweens it to
    // EndPosition. The start callback is called in the two local spaces only.
    void RunTween(std::function<void()> endCallback = {}, std::function<void()> startCallback = {});
    void PlaceAtStart() { Place(CurrentSpace()); }
    // False while the object is inactive by its own flag; otherwise whether a tween carries the key.
    bool IsTweening() const;
    void FindRectTransform();

protected:
    void OnCreated() override { FindRectTransform(); }

private:
    enum class Space { LocalAnchored, LocalTransform, WorldRect, WorldTransform };
    Space CurrentSpace() const;
    void Place(Space space);

    eng::Ref<eng::RectTransform> RectTrans;
};
