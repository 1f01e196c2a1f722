#pragma once
// A box collider; the object's scale stretches it along the object's own axes (the course's step grounds
// are scaled boxes).
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider final : public Collider {
public:
    Vector3 Size() const { return size_; }
    void Size(Vector3 size);

    ColliderShape Shape() const override;
    std::string SettingsError() const override;

    static constexpr auto Fields() {
        return Concat(Collider::Fields(), FieldList{Property("Size", &BoxCollider::size_)});
    }

private:
    Vector3 size_ = Vector3::One();
};

} // namespace eng
