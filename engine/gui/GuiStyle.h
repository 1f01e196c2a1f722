#pragma once
// How the immediate-mode GUI draws a label or an area: a font size in pixels (0: the GUI's own) and
// the text colour of the normal state.
#include "engine/core/Color.h"

namespace eng {

struct GuiStyleState {
    eng::Color textColor = eng::Color::White();
};

struct GuiStyle {
    int fontSize = 0;
    GuiStyleState normal;
};

// The styles the GUI draws with when the caller names none of its own.
struct GuiSkin {
    GuiStyle window;
    GuiStyle label;
};

} // namespace eng
