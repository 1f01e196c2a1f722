/*
 * Derives an element's size and anchor reference from its parent's rectangle and keeps its
 * position in the Transform. Size and AnchorReference walk up the parents on each call, while
 * Resolve does the same sums from the parent's stored size and so must run on parents first. The
 * last reference point is remembered, so that a later layout can shift the element by just the
 * distance its anchors moved.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace eng {
namespace {

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace

const RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::Size() const {
    // A root canvas ends the recursion: its size comes from the screen, not from anchors.
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
        return canvas->CanvasSize();
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent ? parent->Size() : Vector2::Zero();
    // With a parent 800 wide, anchors at 0 and 1 and a SizeDelta of -20 give a width of 780; equal
    // anchors leave SizeDelta alone.
    return SizeDelta + (AnchorMax - AnchorMin) * parentSize;
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent)
        return Vector2::Zero();
    const Vector2 parentSize = parent->Size();
    const Vector2 parentMin = -(parent->Pivot * parentSize);
    // A parent 800 wide with pivot 0.5 starts at x = -400. Anchors of 0.25 and 0.75 with this
    // pivot at 0 then put the reference at -400 + 800 * 0.25 = -200.
    return parentMin + parentSize * (AnchorMin + (AnchorMax - AnchorMin) * Pivot);
}

Vector2 RectTransform::AnchoredPosition() const {
    const Vector3 local = GetTransform().LocalPosition();
    return Vector2(local.x, local.y) - AnchorReference();
}

void RectTransform::AnchoredPosition(Vector2 position) {
    if (!eng::Finite(position)) {
        Log::Error("The anchored position of {} is not a finite number; it is refused",
                   GetGameObject().Name());
        return;
    }
    Transform& t = GetTransform();
    const Vector2 reference = AnchorReference();
    const Vector2 local = reference + position;
    t.LocalPosition({local.x, local.y, t.LocalPosition().z});
    // Marks the element as placed, so a position set before the first layout is not overwritten by
    // the authored one. The reference is stored with it, and Resolve applies only movement after
    // this point.
    placed_ = true;
    lastReference_ = reference;
}

Vector3 RectTransform::Position() const {
    return GetTransform().Position();
}

void RectTransform::Position(const Vector3& position) {
    GetTransform().Position(position);
}

eng::Rect RectTransform::Rect() const {
    const Vector2 size = Size();
    const Vector2 min = -(Pivot * size);
    return {min.x, min.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::CornersOf(Vector2 size) const {
    const Vector2 min = -(Pivot * size);
    const Transform& t = GetTransform();
    return {t.TransformPoint({min.x, min.y, 0.0f}), t.TransformPoint({min.x, min.y + size.y, 0.0f}),
            t.TransformPoint({min.x + size.x, min.y + size.y, 0.0f}),
            t.TransformPoint({min.x + size.x, min.y, 0.0f})};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    return CornersOf(Size());
}

// Only the size dates from the last Resolve; the pivot and the Transform are read as they are now.
std::array<Vector3, 4> RectTransform::ResolvedWorldCorners() const {
    return CornersOf(resolvedSize_);
}

bool RectTransform::Finite() const {
    const Vector3 local = GetTransform().LocalPosition();
    return eng::Finite(AnchorMin) && eng::Finite(AnchorMax) && eng::Finite(Pivot) && eng::Finite(SizeDelta) &&
           std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z);
}

bool RectTransform::Resolve(const RectTransform* parent, const Vector2* canvasSize) {
    if (!Finite()) {
        if (!reportedBad_)
            Log::Error("The rectangle of {} has a value that is not a finite number; it is not laid out",
                       GetGameObject().Name());
        // Held until the values are finite again, so a lasting fault is logged once and a new one
        // is logged anew.
        reportedBad_ = true;
        return false;
    }
    reportedBad_ = false;
    // The same sums as Size() and AnchorReference(), from the parent's size of this frame.
    const Vector2 parentSize = parent ? parent->resolvedSize_ : Vector2::Zero();
    resolvedSize_ = canvasSize ? *canvasSize : SizeDelta + (AnchorMax - AnchorMin) * parentSize;
    const Vector2 reference =
        parent ? -(parent->Pivot * parentSize) + parentSize * (AnchorMin + (AnchorMax - AnchorMin) * Pivot)
               : Vector2::Zero();
    if (!eng::Finite(reference))
        return false; // a parent's values are bad; that parent reported it
    if (!placed_) {
        // Content places an element by its AnchoredPosition; without one, the local x and y it has
        // count as its anchored position (zero: at its anchors).
        const Vector3 local = GetTransform().LocalPosition();
        // The authored position starts as NaN, which stands for not set; a zero is thus a real
        // authored position.
        AnchoredPosition(eng::Finite(authoredPosition_) ? authoredPosition_ : Vector2(local.x, local.y));
        return true;
    }
    if (reference != lastReference_) {
        Transform& t = GetTransform();
        const Vector3 local = t.LocalPosition();
        // Adding the difference keeps any move made directly on the Transform. If the reference
        // goes from -400 to -500, a local x of -390 becomes -490, and the anchored x stays 10.
        const Vector2 moved = Vector2(local.x, local.y) + (reference - lastReference_);
        t.LocalPosition({moved.x, moved.y, local.z});
        lastReference_ = reference;
    }
    return true;
}

} // namespace eng
