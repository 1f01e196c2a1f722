#pragma once
// Switches its object off a delay of real time after each enable (so also while the game is paused),
// and, when a parent switches the object off, switches the object itself off so that it stays off
// when the parent comes back.
#include "engine/core/Fields.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Behaviour.h"

class AutoDisable final : public eng::Behaviour {
public:
    float Delay = 2.0f; // seconds of real time
    bool DisableFollowParent = true;
    // Built at creation from Delay as it is then; a later change of Delay does not reach it.
    eng::WaitForSecondsRealtime WFS_Delay{0.0f};

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("Delay", &AutoDisable::Delay),
                              eng::Tunable("DisableFollowParent", &AutoDisable::DisableFollowParent)};
    }

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine DisableCor();
};
