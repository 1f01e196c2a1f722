/*
 * Keeps a box's size before scaling, describes it as a ColliderShape, reports a new size through
 * SettingsChanged and checks that it is positive.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/SizeCheck.h"

namespace eng {

void BoxCollider::Size(Vector3 size) {
    size_ = size;
    SettingsChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center_;
    s.size = size_;
    return s;
}

std::string BoxCollider::SettingsError() const {
    return FirstError({CenterError(), PositiveSizeError("Size", size_)});
}

} // namespace eng
