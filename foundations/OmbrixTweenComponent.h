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
    // Formatted anew at every use.
    std::string TweenKey() const {
        return fmt::format("{}_{}", GetInstanceID(), eng::ShortTypeNameOf<Derived>());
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
    Derived& Self() { return static_cast<Derived&>(*this); }
    void PlayAlways() {
        if constexpr (requires(const Derived& d) { d.IsAlwaysPlay; })
            if (Self().IsAlwaysPlay)
                Self().RunTween();
    }
};
