#pragma once
// The goal at the top of the course. The player's contact fades the screen into the ending: the player
// is placed at SetPlayerPoint, walks to PlayerMoveToPoint, idles and spins while the friends spin, and the
// run then ends as any run does. It re-arms once the next run has been reset.
#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

#include <vector>

class FinishGround final : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> SetPlayerPoint;
    eng::Ref<eng::Transform> PlayerMoveToPoint;
    float minSpinSpeed = 0.2f;
    float maxSpinSpeed = 4.0f;
    std::vector<eng::Ref<eng::Animator>> EndingActorAnim_Friends;
    bool IsAlreadyStartEnding = false;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("SetPlayerPoint", &FinishGround::SetPlayerPoint),
            eng::Tunable("PlayerMoveToPoint", &FinishGround::PlayerMoveToPoint),
            eng::Tunable("minSpinSpeed", &FinishGround::minSpinSpeed),
            eng::Tunable("maxSpinSpeed", &FinishGround::maxSpinSpeed),
            eng::Tunable("EndingActorAnim_Friends", &FinishGround::EndingActorAnim_Friends),
            eng::State("IsAlreadyStartEnding", &FinishGround::IsAlreadyStartEnding),
        };
    }

    void OnTriggerEnter(eng::Collider& other) override;

protected:
    void OnDisable() override;

private:
    eng::Routine EndingCinema();
};
