/*
 * Keeps a value fitted to its range and mirrors it in the fill and handle anchors. A press or drag
 * runs through MoveTo, which turns the pointer position into a fraction, then Fraction, Value and
 * Set, so pointer input raises the same callbacks as code does. SetValueQuietly and OnEnable
 * bypass the callbacks.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSpace.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Slider::Fit(float value) const {
    // NaN or infinity keeps the current value.
    if (!std::isfinite(value))
        return value_;
    // The bounds may be given in reverse, but std::clamp needs the lower one first.
    const float lo = std::min(MinValue, MaxValue);
    const float hi = std::max(MinValue, MaxValue);
    value = std::clamp(value, lo, hi);
    return WholeNumbers ? std::round(value) : value;
}

bool Slider::Set(float value) {
    const float fitted = Fit(value);
    const bool changed = fitted != value_;
    value_ = fitted;
    // Runs even for an unchanged value, because the range or the bound rectangles may have changed
    // since.
    UpdateVisuals();
    return changed;
}

void Slider::Value(float value) {
    if (!Set(value))
        return;
    for (const ContentCall& c : OnValueChanged) {
        // An entry with no constant argument is given the new value; the others are invoked with
        // their own.
        if (std::holds_alternative<std::monostate>(c.argument.value))
            c.Invoke(CallArgument{value_});
        else
            c.Invoke();
    }
}

void Slider::SetValueQuietly(float value) {
    Set(value);
}

float Slider::Fraction() const {
    const float range = MaxValue - MinValue;
    // Works for a reversed range too: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return range != 0.0f && std::isfinite(range) ? Mathf::Clamp01((value_ - MinValue) / range) : 0.0f;
}

void Slider::Fraction(float t) {
    Value(MinValue + (MaxValue - MinValue) * Mathf::Clamp01(t));
}

void Slider::UpdateVisuals() {
    const float t = Fraction();
    if (RectTransform* fill = Fill.Get())
        fill->AnchorMax = {t, fill->AnchorMax.y};
    if (RectTransform* handle = Handle.Get()) {
        // Both anchors share one x and the x offset is cleared, so the handle sits exactly at the
        // fraction.
        handle->AnchorMin = {t, handle->AnchorMin.y};
        handle->AnchorMax = {t, handle->AnchorMax.y};
        handle->AnchoredPosition({0.0f, handle->AnchoredPosition().y});
    }
}

void Slider::MoveTo(const PointerEvent& data) {
    // The handle slides over its parent's rectangle (the slide area), else over the slider's own.
    const RectTransform* area = GetComponent<RectTransform>();
    if (const RectTransform* handle = Handle.Get())
        if (const Transform* parent = handle->GetTransform().Parent())
            if (const RectTransform* r = parent->GetGameObject().GetComponent<RectTransform>())
                area = r;
    if (!area)
        return;
    const Canvas* canvas = Canvas::Nearest(GetGameObject());
    Vector2 local;
    if (!UiSpace::ScreenToLocal(*area, data.position, canvas ? canvas->DrawCamera() : nullptr, local))
        return;
    const eng::Rect r = area->Rect();
    // The rectangle's own x is subtracted first: local 30 in a rectangle from -50, 200 wide, gives
    // 80 / 200 = 0.4. A zero width would divide by zero.
    if (r.width > 0.0f)
        Fraction((local.x - r.x) / r.width);
}

void Slider::PointerPressed(PointerEvent& data) {
    if (!Interactable())
        return;
    Pressed(true);
    MoveTo(data);
}

void Slider::PointerDragged(PointerEvent& data) {
    // Drags without an accepted press are ignored, as are those after the slider was made
    // non-interactable, which clears the press.
    if (Interactable() && IsPressed())
        MoveTo(data);
}

void Slider::PointerReleased(PointerEvent&) {
    if (IsPressed())
        Pressed(false);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // The Value field is bound straight to value_, so a loaded value has not been through Fit yet.
    value_ = Fit(value_);
    UpdateVisuals();
}

} // namespace eng
