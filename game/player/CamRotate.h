#pragma once
// The screen area that turns the player's camera: each drag over it goes to the player's controller,
// found through the game manager on the first drag after a spawn.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerHandler.h"
#include "game/player/ThirdPersonController.h"

class CamRotate final : public eng::Behaviour, public eng::PointerHandler {
public:
    float CamDistance = 5.0f;
    float RotateSpeed = 8.0f;
    float MinAngleX = 10.0f;
    float MaxAngleX = 60.0f;
    eng::Ref<ThirdPersonController> PlayerController;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("CamDistance", &CamRotate::CamDistance),
            eng::Tunable("RotateSpeed", &CamRotate::RotateSpeed),
            eng::Tunable("MinAngleX", &CamRotate::MinAngleX),
            eng::Tunable("MaxAngleX", &CamRotate::MaxAngleX),
            eng::State("PlayerController", &CamRotate::PlayerController),
        };
    }

    // Takes the game manager's player controller when there is one.
    bool SettingPlayerController();

    unsigned PointerEventsTaken() const override { return eng::PointerDrag; }
    void PointerDragged(eng::PointerEvent& eventData) override;
};
