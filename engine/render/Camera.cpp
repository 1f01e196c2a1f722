/*
 * Picks the camera to draw from and builds its view and projection matrices from the current
 * transform and fields at each call.
 */
#include "engine/render/Camera.h"

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace eng {

Camera* Camera::Main(const World& world) {
    Camera* first = nullptr;
    for (Camera* c : world.FindObjectsOfType<Camera>()) {
        if (!c->Enabled())
            continue;
        if (c->CompareTag("MainCamera"))
            return c;
        if (!first)
            first = c;
    }
    return first;
}

Camera* Camera::Main() {
    return Main(World::Current());
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // The translation applies first, then the inverse rotation; scale plays no part. An unrotated
    // camera at (0, 0, -10) sees the world origin at (0, 0, 10).
    return Matrix4x4::Rotate(Quaternion::Inverse(t.Rotation())) * Matrix4x4::Translate(-t.Position());
}

Matrix4x4 Camera::ProjectionMatrix(float aspect) const {
    const float fov = std::clamp(FieldOfView, 0.01f, 179.0f);
    const float zNear = std::max(NearClipPlane, 1e-4f);
    // Keeps the depth range from being empty: near 0.3 with far 0.1 gives a far plane of 0.3003.
    const float zFar = std::max(FarClipPlane, zNear * 1.001f);
    return Matrix4x4::Perspective(fov, aspect > 0.0f ? aspect : 1.0f, zNear, zFar);
}

} // namespace eng
