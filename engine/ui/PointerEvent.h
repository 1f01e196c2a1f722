#pragma once
// One pointer event as the UI routes it: which pointer (the mouse is 0, touch fingers 1, 2, ...), where
// it is in screen pixels (bottom-left origin, y up), how far it moved since that pointer's last event,
// and where it was pressed.
#include "engine/core/Vector2.h"

namespace eng {

struct PointerEvent {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
};

} // namespace eng
