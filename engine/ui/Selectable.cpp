/*
 * Keeps the hover, press and interactable state of a control and turns it into one tint on the
 * target graphic. Each setter stores its part and then calls ApplyTint, which works out the tint
 * afresh from all of them.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace eng {

void Selectable::Interactable(bool interactable) {
    interactable_ = interactable;
    // Held presses are forgotten, so enabling the control again does not show it as pressed.
    if (!interactable_)
        presses_ = 0;
    ApplyTint();
}

void Selectable::Colors(const ColorBlock& colors) {
    colors_ = colors;
    ApplyTint();
}

void Selectable::TargetGraphic(Ref<Graphic> graphic) {
    // The old graphic goes back to white, or it would keep the tint of the last state.
    if (Graphic* old = targetGraphic_.Get())
        old->StateTint(eng::Color::White());
    targetGraphic_ = graphic;
    ApplyTint();
}

void Selectable::Hovered(bool hovered) {
    if (hovered_ == hovered)
        return;
    hovered_ = hovered;
    ApplyTint();
}

void Selectable::Pressed(bool down) {
    // Stops at 0, since a release may arrive after the count was reset; a negative count would
    // swallow the next press.
    presses_ = std::max(0, presses_ + (down ? 1 : -1));
    ApplyTint();
}

void Selectable::OnEnable() {
    if (!targetGraphic_.IsSet())
        if (Graphic* own = GetComponent<Graphic>())
            targetGraphic_ = Ref<Graphic>(*own);
    ApplyTint();
}

void Selectable::OnDisable() {
    presses_ = 0;
    hovered_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic_.Get();
    if (!g)
        return;
    // The first match wins: disabled, then pressed, then highlighted.
    const eng::Color state = !interactable_ ? colors_.disabled
                             : presses_ > 0 ? colors_.pressed
                             : hovered_     ? colors_.highlighted
                                            : colors_.normal;
    g->StateTint(state);
}

} // namespace eng
