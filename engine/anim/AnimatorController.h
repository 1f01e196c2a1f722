#pragma once
// The state machine an Animator runs, authored as a data asset:
//   {"asset": "AnimatorController", "DefaultState": "Idle",
//    "Parameters": [{"Name": "Jump", "Type": "Trigger"}, {"Name": "Velocity", "Type": "Float"}],
//    "States": [{"Name": "Idle", "Clip": "$Anim/Idle", "Speed": 1, "Behaviours": ["PlayerIdleBehaviour"],
//                "Transitions": [{"To": "Walk", "Conditions": [{"Parameter": "Velocity", "Mode": "Greater",
//                                                               "Threshold": 0.1}], "Duration": 0.15}]}],
//    "AnyStateTransitions": [{"To": "Dead", "Conditions": [{"Parameter": "Dead", "Mode": "If"}]}]}
// Parameter types: Bool, Int, Float, Trigger. Condition modes: If and IfNot (bool, trigger), Greater and Less
// (int, float), Equals and NotEqual (int). A transition fires when all its conditions hold and, with
// HasExitTime, once the state's normalised time has reached ExitTime; it cross-fades over Duration
// seconds. A transition needs a condition or an exit time. A state without a clip counts passes of one
// second. State behaviours are types registered by name (StateMachineBehaviour) and start with their fields'
// defaults.
#include "engine/anim/AnimationClip.h"
#include "engine/content/Asset.h"
#include "engine/content/ContentLoaded.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class TypeInfo;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameterData {
    std::string Name;
    std::string Type = "Float";
    float Default = 0.0f; // a bool or trigger is set when not 0
    static constexpr auto Fields() {
        return FieldList{Tunable("Name", &AnimatorParameterData::Name),
                         Tunable("Type", &AnimatorParameterData::Type),
                         Tunable("Default", &AnimatorParameterData::Default)};
    }
};

struct AnimatorConditionData {
    std::string Parameter;
    std::string Mode = "If";
    float Threshold = 0.0f;
    static constexpr auto Fields() {
        return FieldList{Tunable("Parameter", &AnimatorConditionData::Parameter),
                         Tunable("Mode", &AnimatorConditionData::Mode),
                         Tunable("Threshold", &AnimatorConditionData::Threshold)};
    }
};

struct AnimatorTransitionData {
    std::string To;
    std::vector<AnimatorConditionData> Conditions;
    bool HasExitTime = false;
    float ExitTime = 1.0f;
    float Duration = 0.1f;
    // Any-state transitions only: whether it may restart the state it leads to.
    bool CanTransitionToSelf = false;
    static constexpr auto Fields() {
        return FieldList{Tunable("To", &AnimatorTransitionData::To),
                         Tunable("Conditions", &AnimatorTransitionData::Conditions),
                         Tunable("HasExitTime", &AnimatorTransitionData::HasExitTime),
                         Tunable("ExitTime", &AnimatorTransitionData::ExitTime),
                         Tunable("Duration", &AnimatorTransitionData::Duration),
                         Tunable("CanTransitionToSelf", &AnimatorTransitionData::CanTransitionToSelf)};
    }
};

struct AnimatorStateData {
    std::string Name;
    Ref<AnimationClip> Clip;
    float Speed = 1.0f;
    std::vector<std::string> Behaviours;
    std::vector<AnimatorTransitionData> Transitions;
    static constexpr auto Fields() {
        return FieldList{Tunable("Name", &AnimatorStateData::Name), Tunable("Clip", &AnimatorStateData::Clip),
                         Tunable("Speed", &AnimatorStateData::Speed),
                         Tunable("Behaviours", &AnimatorStateData::Behaviours),
                         Tunable("Transitions", &AnimatorStateData::Transitions)};
    }
};

class AnimatorController final : public Asset, public ContentLoaded {
public:
    std::string DefaultState;
    std::vector<AnimatorParameterData> Parameters;
    std::vector<AnimatorStateData> States;
    std::vector<AnimatorTransitionData> AnyStateTransitions;

    static constexpr auto Fields() {
        return FieldList{Tunable("DefaultState", &AnimatorController::DefaultState),
                         Tunable("Parameters", &AnimatorController::Parameters),
                         Tunable("States", &AnimatorController::States),
                         Tunable("AnyStateTransitions", &AnimatorController::AnyStateTransitions)};
    }

    // The machine as the Animator runs it, with names resolved to indices.
    struct Condition {
        int parameter = 0;
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float duration = 0.0f;
        bool canTransitionToSelf = false;
    };
    struct State {
        std::string name;
        Ref<AnimationClip> clip;
        float speed = 1.0f;
        std::vector<const TypeInfo*> behaviours;
        std::vector<Transition> transitions;
    };
    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float defaultValue = 0.0f;
    };

    // Resolves the names; each unknown state, parameter, mode or behaviour is one problem line.
    void FinishLoad(const TypeRegistry& types, std::vector<std::string>& problems) override;

    const std::vector<Parameter>& CompiledParameters() const { return parameters_; }
    const std::vector<State>& CompiledStates() const { return states_; }
    const std::vector<Transition>& CompiledAnyState() const { return anyState_; }
    int DefaultStateIndex() const { return defaultState_; }
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

private:
    bool CompileTransition(const AnimatorTransitionData& data, std::string_view from, Transition& out,
                           std::vector<std::string>& problems) const;

    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> anyState_;
    int defaultState_ = -1;
};

} // namespace eng
