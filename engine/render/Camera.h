#pragma once
// The eye the window presenter draws the world from: its object's transform places it, looking along
// the object's forward axis with its up axis up. The presenter draws from the main camera.
#include "engine/core/Color.h"
#include "engine/core/Fields.h"
#include "engine/render/Matrix4x4.h"
#include "engine/scene/Behaviour.h"

namespace eng {

class World;

class Camera final : public Behaviour {
public:
    float FieldOfView = 60.0f; // vertical, in degrees
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
    eng::Color BackgroundColor = eng::Color(0.55f, 0.75f, 0.95f);

    static constexpr auto Fields() {
        return FieldList{Tunable("FieldOfView", &Camera::FieldOfView),
                         Tunable("NearClipPlane", &Camera::NearClipPlane),
                         Tunable("FarClipPlane", &Camera::FarClipPlane),
                         Tunable("BackgroundColor", &Camera::BackgroundColor)};
    }

    // The enabled camera of an active object tagged "MainCamera", else the first enabled camera, in
    // scene order; null when there is none. Borrowed for one call.
    static Camera* Main(const World& world);
    static Camera* Main();

    // World to camera space: the camera at the origin, looking along +z.
    Matrix4x4 WorldToCameraMatrix() const;
    // Camera space to clip space for a frame of this width-to-height ratio. Out-of-range settings are
    // kept drawable: the field of view within (0, 180), the far plane beyond the near one.
    Matrix4x4 ProjectionMatrix(float aspect) const;
};

} // namespace eng
