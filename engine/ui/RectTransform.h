#pragma once
// The layout rectangle of a UI element. It is a component added next to the object's Transform (every
// object has exactly one Transform), and its positions are read from and written to that Transform, so
// that moving either moves the element: the anchored position is the local position (x, y) measured from
// the anchor reference point in the parent's rectangle; z stays the Transform's.
//
// The UI system resolves the layout every frame, parents first. An element laid out for the first time
// takes its authored AnchoredPosition, or, when content gave none, its local x and y as its anchored
// position; later, an element whose anchor reference moved (its parent was resized, the screen changed)
// keeps its anchored position. A root canvas's rectangle is the
// canvas's, sized to the screen.
#include "engine/core/Fields.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

#include <array>
#include <limits>

namespace eng {

class RectTransform final : public Component {
public:
    // Anchors and pivot are fractions of the parent's rectangle and of this one.
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    // The size beyond what the anchors span of the parent's rectangle.
    Vector2 SizeDelta{100.0f, 100.0f};

    static constexpr auto Fields() {
        return FieldList{
            Tunable("AnchorMin", &RectTransform::AnchorMin),
            Tunable("AnchorMax", &RectTransform::AnchorMax),
            Tunable("Pivot", &RectTransform::Pivot),
            Tunable("SizeDelta", &RectTransform::SizeDelta),
            Tunable("AnchoredPosition", &RectTransform::authoredPosition_),
        };
    }

    Vector2 AnchoredPosition() const;
    // Writes the local x and y; the local z is kept. A value that is not finite is refused with an
    // error line.
    void AnchoredPosition(Vector2 position);
    // The world position of the element: its Transform's.
    Vector3 Position() const;
    void Position(const Vector3& position);

    // The rectangle's size: SizeDelta plus the anchors' span of the parent's rectangle.
    Vector2 Size() const;
    // Where the anchored position is measured from, in the parent's local frame; the origin when the
    // parent has no rectangle.
    Vector2 AnchorReference() const;
    // The rectangle in its own local frame (the pivot at the origin).
    eng::Rect Rect() const;
    // World corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> WorldCorners() const;

    // The UI system's layout step for this element: `parent` is its parent's rectangle, resolved before
    // it this frame (null when there is none), `canvasSize` a root canvas's own size. False, with one
    // error line per element until its values are fixed, when a value of the rectangle is not finite:
    // the element is then neither drawn nor hit.
    bool Resolve(const RectTransform* parent, const Vector2* canvasSize);
    // The size and world corners as of the last Resolve.
    Vector2 ResolvedSize() const { return resolvedSize_; }
    std::array<Vector3, 4> ResolvedWorldCorners() const;

private:
    const RectTransform* ParentRect() const;
    bool Finite() const;
    std::array<Vector3, 4> CornersOf(Vector2 size) const;

    static constexpr float Unset = std::numeric_limits<float>::quiet_NaN();
    Vector2 authoredPosition_{Unset, Unset};
    Vector2 lastReference_;
    Vector2 resolvedSize_;
    bool placed_ = false;
    bool reportedBad_ = false;
};

} // namespace eng
