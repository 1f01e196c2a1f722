#pragma once
// The on-screen stick of the play screen: a background image and a handle inside a canvas. The presses
// and drags of the pointer that pressed it last become an input with components between -1 and 1; the
// handle follows the finger. Without an enclosing canvas it reports that once and ignores its events.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "game/player/AxisOptions.h"

class Joystick : public eng::Behaviour, public eng::PointerHandler {
public:
    float handleRange = 1.0f;
    float deadZone = 0.0f;
    ::AxisOptions axisOptions = ::AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    eng::Ref<eng::RectTransform> background;
    eng::Ref<eng::RectTransform> handle;
    eng::Ref<eng::RectTransform> baseRect;
    eng::Ref<eng::Canvas> canvas;
    eng::Ref<eng::Camera> cam;
    eng::Vector2 input;
    int LastPointerId = -1;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("handleRange", &Joystick::handleRange),
            eng::Tunable("deadZone", &Joystick::deadZone),
            eng::Tunable("axisOptions", &Joystick::axisOptions),
            eng::Tunable("snapX", &Joystick::snapX),
            eng::Tunable("snapY", &Joystick::snapY),
            eng::Tunable("background", &Joystick::background),
            eng::Tunable("handle", &Joystick::handle),
            eng::State("baseRect", &Joystick::baseRect),
            eng::State("canvas", &Joystick::canvas),
            eng::State("cam", &Joystick::cam),
            eng::State("input", &Joystick::input),
            eng::State("LastPointerId", &Joystick::LastPointerId),
        };
    }

    float Horizontal() const;
    float Vertical() const;
    eng::Vector2 Direction() const { return {Horizontal(), Vertical()}; }
    float HandleRange() const { return handleRange; }
    void HandleRange(float value);
    float DeadZone() const { return deadZone; }
    void DeadZone(float value);
    ::AxisOptions AxisOptions() const { return axisOptions; }
    void AxisOptions(::AxisOptions value) { axisOptions = value; }
    bool SnapX() const { return snapX; }
    void SnapX(bool value) { snapX = value; }
    bool SnapY() const { return snapY; }
    void SnapY(bool value) { snapY = value; }

    virtual void InitInputs();
    virtual void HandleInput(float magnitude, eng::Vector2 normalised, eng::Vector2 radius,
                             eng::Camera* camera);
    void FormatInput();
    float SnapFloat(float value, ::AxisOptions snapAxis) const;
    eng::Vector2 ScreenPointToAnchoredPosition(eng::Vector2 screenPosition) const;

    unsigned PointerEventsTaken() const override {
        return eng::PointerDown | eng::PointerDrag | eng::PointerUp;
    }
    void PointerPressed(eng::PointerEvent& data) override;
    void PointerDragged(eng::PointerEvent& data) final;
    void PointerReleased(eng::PointerEvent& data) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    // The stick has what it needs to follow a pointer: a canvas, a background and a handle.
    bool Usable() const;
};
