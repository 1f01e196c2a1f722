#pragma once
// The root of a UI layout. Its rectangle covers the screen; a scale factor maps its units to screen
// pixels, either a fixed factor or one that fits a layout authored at a reference resolution to any
// screen (matching its width, its height or a blend of both). Canvases are drawn after the 3D pass in
// the order of SortOrder (then scene order), each in hierarchy order.
//
// Overlay: the canvas's units are placed straight on the screen (its world space is screen pixels).
// Camera: the canvas lies on a plane Distance in front of ViewCamera, filling its view; points on
// it reach the screen through that camera. Without a camera it is drawn as an overlay.
#include "engine/core/EnumValues.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"

namespace eng {

class GameObject;

enum class CanvasMode : int { Overlay = 0, ThroughCamera = 1 };
constexpr EnumRange<CanvasMode> EnumValues(CanvasMode) {
    return {CanvasMode::Overlay, CanvasMode::ThroughCamera};
}
enum class CanvasScaling : int { Constant = 0, FitReference = 1 };
constexpr EnumRange<CanvasScaling> EnumValues(CanvasScaling) {
    return {CanvasScaling::Constant, CanvasScaling::FitReference};
}

class Canvas final : public Behaviour {
public:
    eng::CanvasMode Mode = eng::CanvasMode::Overlay;
    Ref<Camera> ViewCamera;
    float Distance = 100.0f;
    int SortOrder = 0;
    CanvasScaling Scaling = CanvasScaling::Constant;
    float ConstantScaleFactor = 1.0f;
    Vector2 ReferenceResolution{1280.0f, 720.0f};
    // 0 fits the width, 1 the height; between, a blend on a logarithmic scale.
    float Match = 0.0f;

    static constexpr auto Fields() {
        return FieldList{
            Tunable("Mode", &Canvas::Mode),
            Tunable("ViewCamera", &Canvas::ViewCamera),
            Tunable("Distance", &Canvas::Distance),
            Tunable("SortOrder", &Canvas::SortOrder),
            Tunable("Scaling", &Canvas::Scaling),
            Tunable("ConstantScaleFactor", &Canvas::ConstantScaleFactor),
            Tunable("ReferenceResolution", &Canvas::ReferenceResolution),
            Tunable("Match", &Canvas::Match),
        };
    }

    // Screen pixels per canvas unit for the current screen; always above 0 and finite.
    float ScaleFactor() const;
    static float ScaleFactorFor(CanvasScaling mode, float constant, Vector2 reference, float match,
                                Vector2 screen);
    // The canvas rectangle in its own units: the screen divided by the scale factor.
    Vector2 CanvasSize() const;
    // The camera points go through to reach the screen: ViewCamera in camera mode, else none.
    // Borrowed for one call.
    Camera* DrawCamera() const;
    // No canvas above it: it is laid out and drawn on its own. A nested canvas belongs to its root.
    bool IsRootCanvas() const;

    // The nearest canvas on the object or its parents, enabled or not; null when there is none.
    static Canvas* Nearest(const GameObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace eng
