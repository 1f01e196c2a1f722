/*
 * Turns a drag into input, a vector no longer than 1. PointerPressed notes the pointer and passes
 * the event to PointerDragged, which measures the offset from the background's centre, drops a
 * locked axis, applies the dead zone and length limit through HandleInput and moves the handle.
 * Horizontal and Vertical read the result, snapped on request. Start has to run first, as Usable
 * refuses presses and drags until the canvas is found.
 */
#include "game/player/Joystick.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiSpace.h"

#include <cmath>

namespace {

float Sign(float v) {
    // Zero would give -1; SnapFloat returns before calling this for a zero value.
    return v > 0.0f ? 1.0f : -1.0f;
}

} // namespace

void Joystick::HandleRange(float value) {
    handleRange = std::fabs(value);
}

void Joystick::DeadZone(float value) {
    deadZone = std::fabs(value);
}

float Joystick::Horizontal() const {
    return snapX ? SnapFloat(input.x, ::AxisOptions::Horizontal) : input.x;
}

float Joystick::Vertical() const {
    return snapY ? SnapFloat(input.y, ::AxisOptions::Vertical) : input.y;
}

void Joystick::Start() {
    // Sends the configured values through the setters, which drop the sign: -0.2 becomes 0.2.
    HandleRange(handleRange);
    DeadZone(deadZone);
    if (eng::RectTransform* own = GetComponent<eng::RectTransform>())
        baseRect = eng::Ref<eng::RectTransform>(*own);
    eng::Canvas* found = eng::Canvas::Nearest(GetGameObject());
    canvas = found ? eng::Ref<eng::Canvas>(*found) : eng::Ref<eng::Canvas>();
    if (!found)
        eng::Log::Error("The Joystick is not placed inside a canvas");
    // A centred pivot makes the background's position its centre, from which PointerDragged
    // measures.
    if (eng::RectTransform* b = background.Get())
        b->Pivot = {0.5f, 0.5f};
    if (eng::RectTransform* h = handle.Get()) {
        // With anchors and pivot centred, an anchored position of zero is the middle of the
        // handle's parent, the rest position.
        h->AnchorMin = {0.5f, 0.5f};
        h->AnchorMax = {0.5f, 0.5f};
        h->Pivot = {0.5f, 0.5f};
        h->AnchoredPosition(eng::Vector2::Zero());
    }
    if (found && found->Mode == eng::CanvasMode::ThroughCamera)
        cam = found->ViewCamera;
}

bool Joystick::Usable() const {
    return canvas.Get() && background.Get() && handle.Get();
}

void Joystick::InitInputs() {
    input = eng::Vector2::Zero();
    if (eng::RectTransform* h = handle.Get())
        h->AnchoredPosition(eng::Vector2::Zero());
    // Unlike PointerReleased, this also hides the background.
    if (eng::RectTransform* b = background.Get())
        b->GetGameObject().SetActive(false);
}

void Joystick::OnDisable() {
    InitInputs();
}

void Joystick::PointerPressed(eng::PointerEvent& data) {
    if (!Usable())
        return;
    // The latest press takes the stick over; drags of an earlier pointer no longer match and are
    // ignored.
    LastPointerId = data.pointerId;
    // The press counts as a first drag, so the stick reacts before the pointer moves.
    PointerDragged(data);
}

void Joystick::PointerDragged(eng::PointerEvent& data) {
    if (data.pointerId != LastPointerId || !Usable())
        return;
    eng::Camera* camera = cam.Get();
    const eng::Vector2 p = eng::UiSpace::WorldToScreen(camera, background->Position());
    const eng::Vector2 radius = background->Size() * 0.5f;
    const float scale = canvas->ScaleFactor();
    // A background of no size (or a canvas of no scale) moves nothing along that axis.
    const auto ratio = [](float offset, float extent) {
        const float r = extent != 0.0f ? offset / extent : 0.0f;
        return std::isfinite(r) ? r : 0.0f;
    };
    // The offset is in screen pixels, so the radius is scaled to match: a background 200 wide at
    // scale 2 has a radius of 200 pixels, and a pointer 100 pixels to the right gives 0.5.
    input = {ratio(data.position.x - p.x, radius.x * scale), ratio(data.position.y - p.y, radius.y * scale)};
    FormatInput();
    // The length is taken after FormatInput, so movement along a locked axis cannot lift the stick
    // out of the dead zone.
    HandleInput(input.Magnitude(), input.Normalized(), radius, camera);
    handle->AnchoredPosition(eng::Vector2::Scale(input, radius) * handleRange);
}

void Joystick::HandleInput(float magnitude, eng::Vector2 normalised, eng::Vector2, eng::Camera*) {
    // With a dead zone of 0.1, a length of 0.1 or less becomes zero and 0.5 stays 0.5, without
    // rescaling. Beyond 1 only the direction is kept: (3, 4) becomes (0.6, 0.8).
    if (magnitude > deadZone) {
        if (magnitude > 1.0f)
            input = normalised;
    } else {
        input = eng::Vector2::Zero();
    }
}

void Joystick::PointerReleased(eng::PointerEvent&) {
    input = eng::Vector2::Zero();
    if (eng::RectTransform* h = handle.Get())
        h->AnchoredPosition(eng::Vector2::Zero());
}

void Joystick::FormatInput() {
    if (axisOptions == ::AxisOptions::Horizontal)
        input.y = 0.0f;
    else if (axisOptions == ::AxisOptions::Vertical)
        input.x = 0.0f;
}

float Joystick::SnapFloat(float value, ::AxisOptions snapAxis) const {
    if (value == 0.0f)
        return value;
    if (axisOptions == ::AxisOptions::Both) {
        // The angle from straight up, 0 to 180 degrees, whichever side the stick leans to. Input
        // (0.3, 0.9) lies at about 18 degrees, so horizontal snaps to 0 and vertical to 1; at 45
        // degrees both snap to full.
        const float angle = eng::Vector2::Angle(input, eng::Vector2::Up());
        if (snapAxis == ::AxisOptions::Horizontal)
            return angle < 22.5f || angle > 157.5f ? 0.0f : Sign(value);
        if (snapAxis == ::AxisOptions::Vertical)
            return angle > 67.5f && angle < 112.5f ? 0.0f : Sign(value);
        return value;
    }
    // With a single axis there is no angle to weigh: any value but zero becomes full deflection.
    return Sign(value);
}

eng::Vector2 Joystick::ScreenPointToAnchoredPosition(eng::Vector2 screenPosition) const {
    const eng::RectTransform* b = baseRect.Get();
    const eng::RectTransform* bg = background.Get();
    eng::Vector2 local;
    // Failure also returns zero, which a caller cannot tell from a real zero position.
    if (!b || !bg || !eng::UiSpace::ScreenToLocal(*b, screenPosition, cam.Get(), local))
        return eng::Vector2::Zero();
    const eng::Vector2 size = b->Size();
    // The local point is relative to the pivot; this makes it relative to the background's anchor.
    // For a 400 by 200 base with its pivot centred and AnchorMax at (0, 0), local (-100, -50)
    // becomes (100, 50).
    return local - eng::Vector2::Scale(bg->AnchorMax, size) + eng::Vector2::Scale(b->Pivot, size);
}
