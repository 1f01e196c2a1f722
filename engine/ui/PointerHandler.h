#pragma once
// What a component implements to take pointer events from the UI. It declares the events it takes; the
// UI looks for a taker of each event from the hit graphic's object up through its parents.
//   Down: the pointer pressed over it (the topmost raycast target under the pointer, or a child of it).
//   Drag: every move of that pointer until it is released, wherever it goes.
//   Up: the release of that pointer, wherever it is.
//   Click: the release over the same taker that took the press.
#include "engine/ui/PointerEventData.h"

namespace eng {

enum PointerEvents : unsigned { PointerDown = 1u, PointerDrag = 2u, PointerUp = 4u, PointerClick = 8u };

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual unsigned PointerEventsTaken() const = 0;
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
};

} // namespace eng
