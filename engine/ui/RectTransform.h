#pragma once
// The layout rectangle of a UI element. It is a component added next to the object's Transform (every
// object has exactly one Transform), and its positions are read from and written to that Transform, so
// that moving either moves the element: the anchored position is the local position (x, y) measured from
// the anchor reference point in the parent's rectangle; z stays the Transform's. Plain data: the
// presenter lays out and draws from it.
#include "engine/core/Fields.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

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
        };
    }

    Vector2 AnchoredPosition() const;
    // Writes the local x and y; the local z is kept.
    void AnchoredPosition(Vector2 position);
    // The world position of the element: its Transform's.
    Vector3 Position() const;
    void Position(const Vector3& position);

    // The rectangle's size: SizeDelta plus the anchors' span of the parent's rectangle.
    Vector2 Size() const;
    // Where the anchored position is measured from, in the parent's local frame; the origin when the
    // parent has no rectangle.
    Vector2 AnchorReference() const;

private:
    const RectTransform* ParentRect() const;
};

} // namespace eng
