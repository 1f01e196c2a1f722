#pragma once
// Base of the UI controls a pointer operates (Button, Slider): an interactable flag and a colour block
// whose tint for the current state (normal, highlighted under the mouse, pressed, disabled) is laid over
// the target graphic.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

class Selectable : public Behaviour, public PointerHandler {
public:
    bool Interactable() const { return interactable_; }
    void Interactable(bool interactable);
    const ColorBlock& Colors() const { return colors_; }
    void Colors(const ColorBlock& colors);
    Ref<Graphic> TargetGraphic() const { return targetGraphic_; }
    void TargetGraphic(Ref<Graphic> graphic);

    // The UI system, as the mouse moves over it or away.
    void Hovered(bool hovered);
    bool IsPressed() const { return presses_ > 0; }

    static constexpr auto Fields() {
        return FieldList{
            Tunable("Interactable", &Selectable::interactable_),
            Tunable("Colors", &Selectable::colors_),
            Tunable("TargetGraphic", &Selectable::targetGraphic_),
        };
    }

protected:
    Selectable() = default;
    void OnEnable() override;
    void OnDisable() override;
    // Pointer presses and releases that change the pressed state.
    void Pressed(bool down);
    void ApplyTint();

private:
    bool interactable_ = true;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    int presses_ = 0;
    bool hovered_ = false;
};

} // namespace eng
