/*
 * Runs the colour tween through lambdas that read and write the graphic by Ref, with the shared
 * setup helper adding the component's settings and callback.
 */
#include "foundations/OmbrixTweenColor.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

void OmbrixTweenColor::OnCreated() {
    Img = GetComponent<eng::Image>();
    Txt = GetComponent<eng::Text>();
}

void OmbrixTweenColor::PlaceAtStart() {
    if (Img)
        Img->Color(StartColor);
    if (Txt)
        Txt->Color(StartColor);
}

void OmbrixTweenColor::TweenGraphic(eng::Graphic& graphic, const std::function<void()>& callback) {
    KillTween();
    // Set before the tween is built, so the getter finds StartColor, not the colour at which the
    // killed tween stopped.
    graphic.Color(StartColor);
    const eng::Ref<eng::Graphic> g(graphic);
    eng::Tween tween =
        eng::Tweens::Of(GetWorld())
            .To([g] { return g->Color(); }, [g](eng::Color c) { g->Color(c); }, EndColor, Duration)
            .WithTarget(graphic);
    OmbrixTweenSetup::Apply(*this, tween, callback);
}

void OmbrixTweenColor::RunTween(std::function<void()> callback) {
    if (Img)
        TweenGraphic(*Img, callback);
    if (Txt)
        TweenGraphic(*Txt, callback);
}
