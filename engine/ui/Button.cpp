/*
 * Turns pointer events and scripted presses into calls on the bound event lists; a press needs an
 * interactable button, but a release checks only the pressed state, so disabling mid-press still
 * leads to OnRelease.
 */
#include "engine/ui/Button.h"

namespace eng {
namespace {

void Raise(const std::vector<ContentCall>& calls) {
    for (const ContentCall& c : calls)
        c.Invoke();
}

} // namespace

void Button::Press() {
    if (IsActiveAndEnabled() && Interactable())
        Raise(OnClick);
}

void Button::PointerPressed(PointerEvent&) {
    if (!Interactable())
        return;
    Pressed(true);
    Raise(OnPress);
}

void Button::PointerReleased(PointerEvent&) {
    if (!IsPressed())
        return;
    Pressed(false);
    Raise(OnRelease);
}

void Button::PointerClicked(PointerEvent&) {
    if (Interactable())
        Raise(OnClick);
}

} // namespace eng
