/*
 * Describes the sphere to the physics layer; the setter stores any radius unchecked, and
 * SettingsError reports a bad one, such as "Radius 0 is not a positive size".
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/SizeCheck.h"

namespace eng {

void SphereCollider::Radius(float radius) {
    radius_ = radius;
    SettingsChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
}

std::string SphereCollider::SettingsError() const {
    return FirstError({CenterError(), PositiveSizeError("Radius", radius_)});
}

} // namespace eng
