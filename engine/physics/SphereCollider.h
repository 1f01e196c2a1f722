#pragma once
// A sphere collider; its radius grows with the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider final : public Collider {
public:
    float Radius() const { return radius_; }
    void Radius(float radius);

    ColliderShape Shape() const override;
    std::string SettingsError() const override;

    static constexpr auto Fields() {
        return Concat(Collider::Fields(), FieldList{Property("Radius", &SphereCollider::radius_)});
    }

private:
    float radius_ = 0.5f;
};

} // namespace eng
