#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"

namespace eng {

const RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::Size() const {
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent ? parent->Size() : Vector2::Zero();
    return SizeDelta + (AnchorMax - AnchorMin) * parentSize;
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent)
        return Vector2::Zero();
    const Vector2 parentSize = parent->Size();
    const Vector2 parentMin = -(parent->Pivot * parentSize);
    return parentMin + parentSize * (AnchorMin + (AnchorMax - AnchorMin) * Pivot);
}

Vector2 RectTransform::AnchoredPosition() const {
    const Vector3 local = GetTransform().LocalPosition();
    return Vector2(local.x, local.y) - AnchorReference();
}

void RectTransform::AnchoredPosition(Vector2 position) {
    Transform& t = GetTransform();
    const Vector2 local = AnchorReference() + position;
    t.LocalPosition({local.x, local.y, t.LocalPosition().z});
}

Vector3 RectTransform::Position() const {
    return GetTransform().Position();
}

void RectTransform::Position(const Vector3& position) {
    GetTransform().Position(position);
}

} // namespace eng
