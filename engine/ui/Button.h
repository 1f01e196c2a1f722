#pragma once
// A push button. Content binds its events to methods by name: OnPress when a pointer presses it,
// OnRelease when that pointer lets go (wherever it is), OnClick when it is released over the button.
// A button that is not interactable takes no events.
#include "engine/core/ContentCall.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace eng {

class Button final : public Selectable {
public:
    std::vector<ContentCall> OnClick;
    std::vector<ContentCall> OnPress;
    std::vector<ContentCall> OnRelease;

    static constexpr auto Fields() {
        return Concat(Selectable::Fields(), FieldList{
                                                Tunable("OnClick", &Button::OnClick),
                                                Tunable("OnPress", &Button::OnPress),
                                                Tunable("OnRelease", &Button::OnRelease),
                                            });
    }

    // A click from outside the pointers (a scripted click): the click event alone.
    void Press();

    unsigned PointerEventsTaken() const override { return PointerDown | PointerUp | PointerClick; }
    void PointerPressed(PointerEvent& data) override;
    void PointerReleased(PointerEvent& data) override;
    void PointerClicked(PointerEvent& data) override;
};

} // namespace eng
