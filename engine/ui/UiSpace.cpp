/*
 * Both directions between world and screen go through the same view-projection matrix, built from
 * the current world's screen size. The way back is a chain: ContainsScreenPoint asks
 * ScreenToLocal, which asks ScreenToPlane for the world hit and moves it into the rectangle's own
 * frame. A miss at the plane makes the whole chain false.
 */
#include "engine/ui/UiSpace.h"

#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace eng {
namespace {

Matrix4x4 ViewProjection(const Camera& camera, Vector2 screen) {
    // A screen without height gets aspect 1 instead of a division by zero.
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    return camera.ProjectionMatrix(aspect) * camera.WorldToCameraMatrix();
}

} // namespace

Vector2 UiSpace::ScreenSize() {
    return World::Current().GetInput().ScreenSize();
}

Vector2 UiSpace::WorldToScreen(const Camera* camera, Vector3 world) {
    if (!camera)
        return {world.x, world.y};
    const Vector2 screen = ScreenSize();
    const Vector3 ndc = ViewProjection(*camera, screen).MultiplyPoint(world);
    // Maps -1..1 to pixels: on a screen 1920 wide, ndc x 0 gives 960.
    return {(ndc.x + 1.0f) * 0.5f * screen.x, (ndc.y + 1.0f) * 0.5f * screen.y};
}

bool UiSpace::ScreenToPlane(const RectTransform& rect, Vector2 screen, const Camera* camera, Vector3& world) {
    Vector3 origin{screen.x, screen.y, 0.0f};
    Vector3 direction = Vector3::Forward();
    if (camera) {
        const Vector2 size = ScreenSize();
        const Matrix4x4 inverse = ViewProjection(*camera, size).Inverse();
        // The reverse mapping: pixel 480 of 1920 gives -0.5.
        const float nx = size.x > 0.0f ? screen.x / size.x * 2.0f - 1.0f : 0.0f;
        const float ny = size.y > 0.0f ? screen.y / size.y * 2.0f - 1.0f : 0.0f;
        origin = camera->GetTransform().Position();
        direction = (inverse.MultiplyPoint({nx, ny, 1.0f}) - origin).Normalized();
    }
    const Transform& t = rect.GetTransform();
    const Vector3 normal = t.Forward();
    const float facing = Vector3::Dot(direction, normal);
    // Near zero the line runs along the plane, and the division below would blow up.
    if (std::fabs(facing) < 1e-6f)
        return false;
    const float distance = Vector3::Dot(t.Position() - origin, normal) / facing;
    // The overlay's line of sight runs both ways through the screen; a camera sees only ahead.
    if (camera && distance < 0.0f)
        return false;
    world = origin + direction * distance;
    // A hit that overflowed or became NaN counts as a miss.
    return std::isfinite(world.x) && std::isfinite(world.y) && std::isfinite(world.z);
}

bool UiSpace::ScreenToLocal(const RectTransform& rect, Vector2 screen, const Camera* camera, Vector2& local) {
    Vector3 world;
    if (!ScreenToPlane(rect, screen, camera, world))
        return false;
    const Vector3 p = rect.GetTransform().InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool UiSpace::ContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera) {
    Vector2 local;
    return ScreenToLocal(rect, screen, camera, local) && rect.Rect().Contains(local);
}

} // namespace eng
