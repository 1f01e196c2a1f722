#pragma once
// The tints a selectable lays over its target graphic in each state.
#include "engine/core/Color.h"
#include "engine/core/Fields.h"

namespace eng {

struct ColorBlock {
    eng::Color normal = eng::Color::White();
    eng::Color highlighted{0.92f, 0.92f, 0.92f, 1.0f};
    eng::Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    eng::Color disabled{0.7f, 0.7f, 0.7f, 0.5f};

    static constexpr auto Fields() {
        return FieldList{
            Tunable("Normal", &ColorBlock::normal),
            Tunable("Highlighted", &ColorBlock::highlighted),
            Tunable("Pressed", &ColorBlock::pressed),
            Tunable("Disabled", &ColorBlock::disabled),
        };
    }
};

} // namespace eng
