#pragma once
// A horizontal slider from MinValue to MaxValue, optionally in whole numbers. Pressing or dragging over it
// moves the value to the pointer; the fill rectangle's right anchor and the handle's anchors follow the
// value. Setting the value raises OnValueChanged only when the value changes; a bound method without a
// constant argument of its own receives the new value.
#include "engine/core/ContentCall.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace eng {

class Slider final : public Selectable {
public:
    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    bool WholeNumbers = false;
    Ref<RectTransform> Fill;
    Ref<RectTransform> Handle;
    std::vector<ContentCall> OnValueChanged;

    static constexpr auto Fields() {
        return Concat(Selectable::Fields(), FieldList{
                                                Tunable("MinValue", &Slider::MinValue),
                                                Tunable("MaxValue", &Slider::MaxValue),
                                                Tunable("WholeNumbers", &Slider::WholeNumbers),
                                                Tunable("Value", &Slider::value_),
                                                Tunable("Fill", &Slider::Fill),
                                                Tunable("Handle", &Slider::Handle),
                                                Tunable("OnValueChanged", &Slider::OnValueChanged),
                                            });
    }

    float Value() const { return value_; }
    void Value(float value);
    void SetValueQuietly(float value);
    // The value as a fraction of the range (0 for an empty range).
    float Fraction() const;
    void Fraction(float t);

    unsigned PointerEventsTaken() const override { return PointerDown | PointerDrag | PointerUp; }
    void PointerPressed(PointerEvent& data) override;
    void PointerDragged(PointerEvent& data) override;
    void PointerReleased(PointerEvent& data) override;

protected:
    void OnEnable() override;

private:
    float Fit(float value) const;
    bool Set(float value);
    void UpdateVisuals();
    void MoveTo(const PointerEvent& data);

    float value_ = 0.0f;
};

} // namespace eng
