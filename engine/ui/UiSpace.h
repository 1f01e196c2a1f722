#pragma once
// Conversions between the world, the screen (pixels from the bottom-left, y up, of the current world's
// screen size) and UI rectangles. A null camera stands for an overlay canvas, whose world space is the
// screen itself.
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace eng {

class Camera;
class RectTransform;

class UiSpace {
public:
    static Vector2 ScreenSize();
    // The screen point of a world point as the camera sees it, or its x and y without a camera.
    static Vector2 WorldToScreen(const Camera* camera, Vector3 world);
    // The point of the rectangle's plane under the screen point, in world space; false when the line
    // of sight misses the plane (parallel, or behind the camera).
    static bool ScreenToPlane(const RectTransform& rect, Vector2 screen, const Camera* camera,
                              Vector3& world);
    // The same point in the rectangle's local frame (x and y).
    static bool ScreenToLocal(const RectTransform& rect, Vector2 screen, const Camera* camera,
                              Vector2& local);
    static bool ContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);
};

} // namespace eng
