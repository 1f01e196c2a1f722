#pragma once
// What a component implements to take pointer events from the UI. It declares the events it takes; the
// UI looks for a taker of each event from the hit graphic's object up through its parents.
//   Down: the pointer pressed over it (the topmost raycast target under the pointer, or a child of it).
//   Drag: every move of that pointer until it is released, wherever it goes.
//   Up: the release of that pointer, wherever it is.
//   Click: the release over the same taker that took the press.
#include "engine/ui/PointerEvent.h"

namespace eng {

enum PointerEvents : unsigned { PointerDown = 1u, PointerDrag = 2u, PointerUp = 4u, PointerClick = 8u };

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual unsigned PointerEventsTaken() const = 0;
    virtual void PointerPressed(PointerEvent&) {}
    virtual void PointerDragged(PointerEvent&) {}
    virtual void PointerReleased(PointerEvent&) {}
    virtual void PointerClicked(PointerEvent&) {}
};

} // namespace eng
