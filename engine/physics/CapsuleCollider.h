#pragma once
// A capsule collider along one of the object's axes (0 x, 1 y, 2 z). A height below two radii makes a sphere.
#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider final : public Collider {
public:
    float Radius() const { return radius_; }
    void Radius(float radius);
    float Height() const { return height_; }
    void Height(float height);
    int Direction() const { return direction_; }
    void Direction(int axis);

    ColliderShape Shape() const override;
    std::string SettingsError() const override;

    static constexpr auto Fields() {
        return Concat(Collider::Fields(), FieldList{Property("Radius", &CapsuleCollider::radius_),
                                                    Property("Height", &CapsuleCollider::height_),
                                                    Property("Direction", &CapsuleCollider::direction_)});
    }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace eng
