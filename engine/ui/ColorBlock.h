#pragma once
// The tints a selectable lays over its target graphic in each state.
#include "engine/core/Color.h"
#include "engine/core/Fields.h"

namespace eng {

struct ColorBlock {
    eng::Color normalColor = eng::Color::White();
    eng::Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    eng::Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    eng::Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;

    static constexpr auto Fields() {
        return FieldList{
            Tunable("NormalColor", &ColorBlock::normalColor),
            Tunable("HighlightedColor", &ColorBlock::highlightedColor),
            Tunable("PressedColor", &ColorBlock::pressedColor),
            Tunable("DisabledColor", &ColorBlock::disabledColor),
            Tunable("ColorMultiplier", &ColorBlock::colorMultiplier),
        };
    }
};

} // namespace eng
