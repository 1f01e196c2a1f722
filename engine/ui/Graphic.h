#pragma once
// Base of the UI elements that draw with a colour (Image, Text). Plain data: the presenter draws it.
#include "engine/core/Color.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"

namespace eng {

class Graphic : public Component {
public:
    eng::Color Color() const { return color_; }
    void Color(eng::Color color) { color_ = color; }

    static constexpr auto Fields() { return FieldList{Tunable("Color", &Graphic::color_)}; }

protected:
    Graphic() = default;

private:
    eng::Color color_ = eng::Color::White();
};

} // namespace eng
