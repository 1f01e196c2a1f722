#pragma once
// Code attached to a state of an animator controller by its registered type name. The animator makes one
// instance per state and keeps it for its own life, so counters survive leaving and re-entering the state.
// Steps: enter when the state begins, update every animator step while it plays (the outgoing state of a
// cross-fade too), exit when it has been left (at the end of the cross-fade).
#include "engine/core/Object.h"

#include <string_view>

namespace eng {

class Animator;

struct AnimatorStateInfo {
    std::string_view name;
    // Passes of the clip so far; the fractional part is the position in the cycle.
    float normalizedTime = 0.0f;
    float length = 0.0f; // seconds of one pass
    float speed = 1.0f;
    bool IsName(std::string_view n) const { return name == n; }
};

class StateMachineBehaviour : public Object {
public:
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {
        (void)animator;
        (void)state;
    }
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) {
        (void)animator;
        (void)state;
    }
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state) {
        (void)animator;
        (void)state;
    }
};

} // namespace eng
