/*
 * Turns the names in the authored data into the index tables that an Animator runs on. FinishLoad
 * compiles parameters first, then states, then transitions, because each transition is resolved
 * against the two finished tables. Errors are added to a shared problem list and the work goes on,
 * so one load reports as many as it can find. Transitions with a problem are left out of the
 * tables.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/NameTable.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>
#include <fmt/format.h>
#include <memory>

namespace eng {
namespace {

// The spellings an asset may use. A new enumerator needs a pair here before data can name it, and
// the same goes for the modes below.
constexpr std::pair<std::string_view, AnimatorParameterType> TypeNames[] = {
    {"Float", AnimatorParameterType::Float},
    {"Int", AnimatorParameterType::Int},
    {"Bool", AnimatorParameterType::Bool},
    {"Trigger", AnimatorParameterType::Trigger}};

constexpr std::pair<std::string_view, AnimatorConditionMode> ModeNames[] = {
    {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};

// Tells whether a mode makes sense for a parameter type. Equality is limited to Int because
// Animator::Holds compares whole numbers, which would make the floats 0.2 and 0.9 equal.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot:
        return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
        return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
        return type == AnimatorParameterType::Int;
    }
    return false;
}

} // namespace

// Returns the first match or -1. FinishLoad also calls this on the half-filled table to detect
// duplicates, and with a name declared twice the first one is found.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

bool AnimatorController::CompileTransition(const AnimatorTransitionData& data, std::string_view from,
                                           Transition& out, std::vector<std::string>& problems) const {
    // Success is judged by whether the list has grown, so each check below can simply add its line
    // and carry on.
    const std::size_t before = problems.size();
    out.to = FindState(data.To);
    if (out.to < 0)
        problems.push_back(fmt::format("transition from {} to \"{}\": no such state", from, data.To));
    for (const AnimatorConditionData& c : data.Conditions) {
        Condition cond;
        cond.parameter = FindParameter(c.Parameter);
        cond.threshold = c.Threshold;
        if (cond.parameter < 0) {
            problems.push_back(
                fmt::format("transition from {} to {}: no parameter \"{}\"", from, data.To, c.Parameter));
            continue;
        }
        // The index must be known to be valid here, which is why an unknown parameter skips the
        // rest of the loop body.
        const AnimatorParameterType type = parameters_[static_cast<std::size_t>(cond.parameter)].type;
        if (!FromName(ModeNames, c.Mode, cond.mode) || !ModeFits(cond.mode, type)) {
            problems.push_back(fmt::format("transition from {} to {}: condition \"{}\" does not fit the "
                                           "parameter \"{}\"",
                                           from, data.To, c.Mode, c.Parameter));
            continue;
        }
        out.conditions.push_back(cond);
    }
    // This looks at the authored conditions, not the compiled ones, so a transition whose
    // conditions were all rejected above doesn't get this line as well.
    if (data.Conditions.empty() && !data.HasExitTime)
        problems.push_back(
            fmt::format("transition from {} to {}: it needs a condition or an exit time", from, data.To));
    // The finite tests are needed because NaN is not less than 0 and would pass the comparisons. A
    // Duration of 0 is allowed and switches without a fade; an ExitTime of 2.5 means halfway
    // through the third pass.
    if (!std::isfinite(data.Duration) || data.Duration < 0.0f || !std::isfinite(data.ExitTime) ||
        data.ExitTime < 0.0f)
        problems.push_back(fmt::format("transition from {} to {}: Duration and ExitTime are seconds and "
                                       "passes of 0 or more",
                                       from, data.To));
    out.hasExitTime = data.HasExitTime;
    out.exitTime = data.ExitTime;
    out.duration = data.Duration;
    out.canTransitionToSelf = data.CanTransitionToSelf;
    return problems.size() == before;
}

void AnimatorController::FinishLoad(const TypeRegistry& types, std::vector<std::string>& problems) {
    // Cleared first so that a repeated load replaces the tables instead of adding to them.
    parameters_.clear();
    states_.clear();
    anyState_.clear();
    for (const AnimatorParameterData& p : Parameters) {
        Parameter param;
        param.name = p.Name;
        param.defaultValue = p.Default;
        if (!FromName(TypeNames, p.Type, param.type))
            problems.push_back(fmt::format(
                "parameter \"{}\": unknown type \"{}\" (Bool, Int, Float or Trigger)", p.Name, p.Type));
        // This has to come before the push_back, or each parameter would find itself.
        if (FindParameter(p.Name) >= 0)
            problems.push_back(fmt::format("parameter \"{}\" is declared twice", p.Name));
        parameters_.push_back(std::move(param));
    }
    for (const AnimatorStateData& s : States) {
        // A state with a problem is still added, because the transition pass below relies on
        // states_ and States having the same order and length.
        if (FindState(s.Name) >= 0)
            problems.push_back(fmt::format("state \"{}\" is declared twice", s.Name));
        State state;
        state.name = s.Name;
        state.clip = s.Clip;
        state.speed = s.Speed;
        if (!std::isfinite(s.Speed) || s.Speed < 0.0f)
            problems.push_back(fmt::format("state \"{}\": Speed {} is not 0 or more", s.Name, s.Speed));
        for (const std::string& b : s.Behaviours) {
            const TypeInfo* type = types.Find(b);
            // The instance serves only to check the type and is dropped at the end of the pass.
            // The TypeInfo pointer is what is stored, and each Animator creates its own behaviours
            // from it.
            std::unique_ptr<Object> probe = type ? type->Create() : nullptr;
            if (!probe || !dynamic_cast<StateMachineBehaviour*>(probe.get())) {
                problems.push_back(fmt::format("state \"{}\": unknown state behaviour \"{}\"", s.Name, b));
                continue;
            }
            state.behaviours.push_back(type);
        }
        states_.push_back(std::move(state));
    }
    // A second pass, because a transition may lead to a state declared further down. Idle can name
    // Walk even if Walk comes later in the asset.
    for (std::size_t i = 0; i < States.size(); ++i)
        for (const AnimatorTransitionData& t : States[i].Transitions) {
            Transition compiled;
            if (CompileTransition(t, States[i].Name, compiled, problems))
                states_[i].transitions.push_back(std::move(compiled));
        }
    for (const AnimatorTransitionData& t : AnyStateTransitions) {
        Transition compiled;
        if (CompileTransition(t, "any state", compiled, problems))
            anyState_.push_back(std::move(compiled));
    }
    // Without a name the first state is the default. The result is -1 if there are no states or
    // the name is unknown.
    defaultState_ = DefaultState.empty() ? (states_.empty() ? -1 : 0) : FindState(DefaultState);
    // The empty case is tested first, so a controller without states isn't also blamed for its
    // missing default state.
    if (states_.empty())
        problems.push_back("a controller needs at least one state");
    else if (defaultState_ < 0)
        problems.push_back(fmt::format("default state \"{}\": no such state", DefaultState));
}

} // namespace eng
