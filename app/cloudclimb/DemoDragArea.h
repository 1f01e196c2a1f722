/*
 * Holds an orbit as two angles and a distance around a target. A drag changes only the angles, and
 * LateUpdate works out the camera's place afresh from them, so a position given to that camera
 * elsewhere is overwritten.
 */
#pragma once
// The UI demo's camera drag area: drags over it (and only drags) turn the camera around a target.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerHandler.h"

class DemoDragArea final : public eng::Behaviour, public eng::PointerHandler {
public:
    eng::Ref<eng::Camera> Eye;
    eng::Ref<eng::GameObject> Target;
    // At 0.25, a drag of 360 pixels turns the camera by 90 degrees.
    float DegreesPerPixel = 0.25f;
    float Distance = 12.0f;
    float Yaw = 0.0f;
    // A drag keeps this within 5 to 80 degrees; a value set through Fields is used as it stands
    // until then.
    float Pitch = 20.0f;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("Eye", &DemoDragArea::Eye),
            eng::Tunable("Target", &DemoDragArea::Target),
            eng::Tunable("DegreesPerPixel", &DemoDragArea::DegreesPerPixel),
            eng::Tunable("Distance", &DemoDragArea::Distance),
            eng::Tunable("Yaw", &DemoDragArea::Yaw),
            eng::Tunable("Pitch", &DemoDragArea::Pitch),
        };
    }

    unsigned PointerEventsTaken() const override { return eng::PointerDrag; }
    void PointerDragged(eng::PointerEvent& data) override;

protected:
    void LateUpdate() override;
};
