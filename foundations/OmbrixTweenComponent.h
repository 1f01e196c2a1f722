#pragma once
// The lifecycle that the tween components share: one tween at a time under TweenKey ("<instance id>_"
// and the class name), killed when the component is switched off; with IsAlwaysPlay it runs at enable
// and at start. Init places the object at the start value, killing the tween first when asked. Each
// component holds only what it tweens: PlaceAtStart(), RunTween() and its own fields.
#include "engine/core/TypeName.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"
#include "foundations/OmbrixTweenSetup.h"

#include <fmt/format.h>

#include <functional>
#include <string>
#include <utility>

template <class Derived>
class OmbrixTweenComponent : public eng::Behaviour {
public:
    // Kept once made: a rolling egg asks for it every frame. Made again should the id differ from the
    // one it was made for.
    const std::string& TweenKey() const {
        if (tweenKey_.empty() || tweenKeyId_ != GetInstanceID()) {
            tweenKeyId_ = GetInstanceID();
            tweenKey_ = fmt::format("{}_{}", tweenKeyId_, eng::ShortTypeNameOf<Derived>());
        }
        return tweenKey_;
    }
    void KillTween() { OmbrixTweenSetup::KillKey(GetWorld(), TweenKey()); }
    void Init(bool beKillTween) {
        if (beKillTween)
            Self().KillTween();
        Self().PlaceAtStart();
    }

protected:
    OmbrixTweenComponent() = default;

    void OnEnable() override { PlayAlways(); }
    void Start() override { PlayAlways(); }
    void OnDisable() override { Self().KillTween(); }

    // Ends the running tween, places the object at its start and gives the tween that `make` returns
    // the component's common settings and the completion callback.
    template <class Make>
    eng::Tween Restart(Make&& make, std::function<void()> onComplete) {
        Self().KillTween();
        Self().PlaceAtStart();
        eng::Tween tween = std::forward<Make>(make)();
        OmbrixTweenSetup::Apply(Self(), tween, std::move(onComplete));
        return tween;
    }
    bool KeyIsLive() const { return OmbrixTweenSetup::IsLive(GetWorld(), TweenKey()); }

private:
    mutable std::string tweenKey_;
    mutable int tweenKeyId_ = 0;

    Derived& Self() { return static_cast<Derived&>(*this); }
    void PlayAlways() {
        if constexpr (requires(const Derived& d) { d.IsAlwaysPlay; })
            if (Self().IsAlwaysPlay)
                Self().RunTween();
    }
};
