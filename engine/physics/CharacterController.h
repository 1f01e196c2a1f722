#pragma once
// The capsule that game code moves by hand, once per frame: Move slides it along what it meets, keeps a
// skin width away from surfaces, climbs ledges up to the step offset and refuses faces at or above the
// slope limit. Each contact of a move is reported to OnControllerColliderHit on the controller's object,
// the ground contact last. The capsule stands upright; a position written to the transform sticks.
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"

#include <cstdint>
#include <vector>

namespace eng {

enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(flag)) != 0;
}

class CharacterController final : public Collider {
public:
    float Radius() const { return radius_; }
    void Radius(float radius);
    // End to end, at least two radii.
    float Height() const { return height_; }
    void Height(float height);
    // Degrees from world up; a surface tilted this much or more is a wall.
    float SlopeLimit() const { return slopeLimit_; }
    void SlopeLimit(float degrees);
    float StepOffset() const { return stepOffset_; }
    void StepOffset(float height);
    // The gap kept between the capsule and what it touches.
    float SkinWidth() const { return skinWidth_; }
    void SkinWidth(float width);

    // Moves by `motion` (world units) at once; returns where it was touched.
    CollisionFlags Move(Vector3 motion);
    // Whether the last move touched ground below.
    bool IsGrounded() const { return HasFlag(flags_, CollisionFlags::Below); }
    CollisionFlags GetCollisionFlags() const { return flags_; }

    ColliderShape Shape() const override;
    std::string SettingsError() const override;

    static constexpr auto Fields() {
        return Concat(Collider::Fields(), FieldList{Property("Radius", &CharacterController::radius_),
                                                    Property("Height", &CharacterController::height_),
                                                    Property("SlopeLimit", &CharacterController::slopeLimit_),
                                                    Property("StepOffset", &CharacterController::stepOffset_),
                                                    Property("SkinWidth", &CharacterController::skinWidth_)});
    }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    CollisionFlags flags_ = CollisionFlags::None;
    bool reporting_ = false;
    std::vector<ControllerColliderHit> hits_;
};

} // namespace eng
