/*
 * Computes how many screen pixels one canvas unit covers and derives the canvas size from it. A
 * nested canvas walks up to its root and takes that scale, so one tree shares one factor. Enabling
 * and disabling add and remove the canvas in the world's UiSystem.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace eng {
namespace {

bool Usable(float v) {
    return std::isfinite(v) && v > 0.0f;
}

} // namespace

float Canvas::ScaleFactorFor(CanvasScaling mode, float constant, Vector2 reference, float match,
                             Vector2 screen) {
    float factor = constant;
    if (mode == CanvasScaling::FitReference) {
        // A reference side of 0 (or a screen side of 0) says nothing about that side: it counts as a fit.
        const float w = Usable(reference.x) && Usable(screen.x) ? std::log2(screen.x / reference.x) : 0.0f;
        const float h = Usable(reference.y) && Usable(screen.y) ? std::log2(screen.y / reference.y) : 0.0f;
        const float t = std::isfinite(match) ? Mathf::Clamp01(match) : 0.0f;
        // Blending exponents rather than ratios makes doubling and halving cancel out: a 2560x360
        // screen against 1280x720 gives w = 1 and h = -1, so a match of 0.5 yields a factor of 1.
        factor = std::exp2(w + (h - w) * t);
    }
    // CanvasSize divides by this result, so a zero, negative or non-finite factor becomes 1.
    return Usable(factor) ? factor : 1.0f;
}

float Canvas::ScaleFactor() const {
    // A nested canvas has its root's scale.
    if (!IsRootCanvas())
        if (const Transform* parent = GetTransform().Parent())
            if (const Canvas* root = Nearest(parent->GetGameObject()))
                return root->ScaleFactor();
    return ScaleFactorFor(Scaling, ConstantScaleFactor, ReferenceResolution, Match,
                          World::Current().GetInput().ScreenSize());
}

Vector2 Canvas::CanvasSize() const {
    const Vector2 screen = World::Current().GetInput().ScreenSize();
    const float s = ScaleFactor();
    return {screen.x / s, screen.y / s};
}

Camera* Canvas::DrawCamera() const {
    if (Mode != CanvasMode::ThroughCamera)
        return nullptr;
    Camera* camera = ViewCamera.Get();
    return camera && camera->IsActiveAndEnabled() ? camera : nullptr;
}

bool Canvas::IsRootCanvas() const {
    const Transform* parent = GetTransform().Parent();
    // The search starts at the parent because Nearest also looks at the object it is given and
    // would find this canvas itself.
    return !parent || !Nearest(parent->GetGameObject());
}

Canvas* Canvas::Nearest(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (Canvas* c = t->GetGameObject().GetComponent<Canvas>())
            return c;
    return nullptr;
}

void Canvas::OnEnable() {
    UiSystem::Of(World::Current()).Register(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = World::Current().FindSystem<UiSystem>())
        ui->Unregister(*this);
}

} // namespace eng
