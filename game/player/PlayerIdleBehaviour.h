#pragma once
// Sits on the idle state of a character's animator: after a stretch of plain idle it plays one of the
// idle variants through "RandomIdle", and goes back to the plain idle at the end of the variant's loop.
// The animator keeps one instance per state, so the count goes on across visits until an exit resets it.
#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Fields.h"

class PlayerIdleBehaviour final : public eng::StateMachineBehaviour {
public:
    int IdleAnimationCount = 3; // the plain idle included; variants are 1 to IdleAnimationCount - 1
    float AnotherIdleDuration = 5.0f;
    float CurrAnotherIdleDuration = 0.0f;
    bool IsDoingAnotherIdle = false;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("IdleAnimationCount", &PlayerIdleBehaviour::IdleAnimationCount),
            eng::Tunable("AnotherIdleDuration", &PlayerIdleBehaviour::AnotherIdleDuration),
            eng::State("CurrAnotherIdleDuration", &PlayerIdleBehaviour::CurrAnotherIdleDuration),
            eng::State("IsDoingAnotherIdle", &PlayerIdleBehaviour::IsDoingAnotherIdle),
        };
    }

    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void ResetIdle(eng::Animator& animator);
};
