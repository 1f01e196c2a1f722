/*
 * Keeps the capsule's settings and hands them out as an unscaled shape; the setters take any
 * value, and a bad one shows only in SettingsError.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/SizeCheck.h"

namespace eng {

void CapsuleCollider::Radius(float radius) {
    radius_ = radius;
    SettingsChanged();
}

void CapsuleCollider::Height(float height) {
    height_ = height;
    SettingsChanged();
}

void CapsuleCollider::Direction(int axis) {
    direction_ = axis;
    SettingsChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.axis = direction_;
    return s;
}

std::string CapsuleCollider::SettingsError() const {
    // Stays empty for axes 0 to 2, as an empty string stands for no error; an axis of 3 fills it.
    std::string direction;
    if (direction_ < 0 || direction_ > 2)
        direction = fmt::format("Direction {} is not 0 (x), 1 (y) or 2 (z)", direction_);
    return FirstError({CenterError(), PositiveSizeError("Radius", radius_),
                       PositiveSizeError("Height", height_), direction});
}

} // namespace eng
