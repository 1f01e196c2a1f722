#pragma once
// Base of the UI elements that draw with a colour (Image, Text). The UI system draws it while its
// object is active and it lies under a canvas. The colour is kept as written (a fade may carry the
// alpha past 1 or below 0) and clamped only when drawn. A raycast target is what pointers hit.
#include "engine/core/Color.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"

namespace eng {

class Graphic : public Component {
public:
    eng::Color Color() const { return color_; }
    void Color(eng::Color color) { color_ = color; }
    bool RaycastTarget() const { return raycastTarget_; }
    void RaycastTarget(bool target) { raycastTarget_ = target; }
    // A tint a selectable lays over the colour for its state (white when none).
    eng::Color StateTint() const { return stateTint_; }
    void StateTint(eng::Color tint) { stateTint_ = tint; }

    static constexpr auto Fields() {
        return FieldList{Tunable("Color", &Graphic::color_),
                         Tunable("RaycastTarget", &Graphic::raycastTarget_)};
    }

protected:
    Graphic() = default;

private:
    eng::Color color_ = eng::Color::White();
    bool raycastTarget_ = true;
    eng::Color stateTint_ = eng::Color::White();
};

} // namespace eng
