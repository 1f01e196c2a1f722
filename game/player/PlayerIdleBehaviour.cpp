/*
 * Counts the time spent in plain idle and switches the animator to a random variant once the wait
 * is over. ResetIdle closes both ways out, the end of a loop and leaving the state, so the next
 * wait starts from zero.
 */
#include "game/player/PlayerIdleBehaviour.h"

#include "engine/core/Random.h"
#include "engine/scene/Time.h"

#include <cmath>

void PlayerIdleBehaviour::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state) {
    eng::StateMachineBehaviour::OnStateUpdate(animator, state);
    if (!IsDoingAnotherIdle) {
        CurrAnotherIdleDuration += eng::Time::DeltaTime();
        if (CurrAnotherIdleDuration >= AnotherIdleDuration) {
            IsDoingAnotherIdle = true;
            // The upper bound is excluded: a count of 3 gives 1 or 2, never the plain idle 0.
            const int variant = eng::Random::Default().Range(1, IdleAnimationCount);
            animator.SetFloat("RandomIdle", static_cast<float>(variant));
        }
    }
    if (IsDoingAnotherIdle) {
        // The whole part counts finished loops, so 3.99 leaves 0.99 and ends the variant.
        const float cycle = state.normalizedTime - std::floor(state.normalizedTime);
        if (cycle > 0.98f)
            ResetIdle(animator);
    }
}

void PlayerIdleBehaviour::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) {
    eng::StateMachineBehaviour::OnStateExit(animator, state);
    ResetIdle(animator);
}

void PlayerIdleBehaviour::ResetIdle(eng::Animator& animator) {
    IsDoingAnotherIdle = false;
    CurrAnotherIdleDuration = 0.0f;
    animator.SetFloat("RandomIdle", 0.0f);
}
