#pragma once
// The intro's actor: its animator plays the action ("Trigger") a shot asks for.
#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

class CinemaPlayerActor final : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> anim;

    static constexpr auto Fields() { return eng::FieldList{eng::Tunable("anim", &CinemaPlayerActor::anim)}; }
    static constexpr auto Methods() {
        return eng::MethodList{eng::Method("DoNextAction", &CinemaPlayerActor::DoNextAction)};
    }

    // Fires the action startDelay seconds of game time from now.
    void DoNextAction(float startDelay);

private:
    eng::Routine DoActionCor(float startDelay);
};
