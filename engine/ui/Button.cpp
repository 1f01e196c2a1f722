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

void Button::OnPointerDown(PointerEventData&) {
    if (!Interactable())
        return;
    Pressed(true);
    Raise(OnPress);
}

void Button::OnPointerUp(PointerEventData&) {
    if (!IsPressed())
        return;
    Pressed(false);
    Raise(OnRelease);
}

void Button::OnPointerClick(PointerEventData&) {
    if (Interactable())
        Raise(OnClick);
}

} // namespace eng
