#pragma once
// Plays an AnimatorController on its object: named parameters, the state machine with its transitions
// and cross-fades, the clips' poses on the object's children, animation events and state behaviours.
// It steps once per frame in the world's animation phase (after tweens), in scaled time times Speed.
//
// Parameters may be written before the first step; they take effect at it. A trigger stays set until a
// transition that tests it fires or it is reset. An unknown parameter name is ignored with one error
// line per name.
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/content/ContentLoaded.h"
#include "engine/core/Fields.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Transform;

class Animator final : public Behaviour, public ContentLoaded {
public:
    Ref<AnimatorController> Controller;
    float Speed = 1.0f; // playback speed of every state

    static constexpr auto Fields() {
        return FieldList{Tunable("Controller", &Animator::Controller), Tunable("Speed", &Animator::Speed)};
    }

    ~Animator() override;

    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name);
    float GetFloat(std::string_view name);
    int GetInteger(std::string_view name);
    // Whether a trigger is set and not yet used up by a transition or reset.
    bool IsTriggerSet(std::string_view name);

    AnimatorStateInfo GetCurrentAnimatorStateInfo();
    bool IsInTransition() const { return fading_; }
    // Jumps to a state at once, without a cross-fade; an unknown name does nothing (one error line).
    void Play(std::string_view stateName);

    // One step of dt seconds (the animation phase passes scaled time; Speed is applied here).
    void Step(float dt);

    // The clips' paths must name children of this object, and events need a receiver on it.
    void FinishLoad(const TypeRegistry& types, std::vector<std::string>& problems) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Binding {
        Ref<Transform> target;
        ClipProperty property = ClipProperty::LocalPosition;
        Vector3 rest;
    };
    struct Playing {
        int state = -1;
        float time = 0.0f;     // seconds into the state, state speed applied
        float previous = 0.0f; // time at the last step, for the events
        bool entered = false;  // entered during this step
    };

    bool EnsureInit();
    int Parameter(std::string_view name, bool trigger);
    void Warn(std::string_view name, std::string_view what);
    bool Holds(const AnimatorController::Transition& t, const Playing& p) const;
    void TryTransitions();
    void StartState(int state, float duration);
    void Enter(Playing& p);
    void CallBehaviours(const Playing& p, int step);
    AnimatorStateInfo InfoOf(const Playing& p) const;
    float ClipDuration(int state) const;
    // False when the animator went away during an event's call.
    bool FireEvents(Playing& p);
    bool CallEvent(const AnimationEvent& e);
    void Evaluate(const Playing& p, std::vector<Vector3>& pose) const;
    void ApplyPose();

    const AnimatorController* controller_ = nullptr; // the asset Controller held at init
    bool initialised_ = false;
    std::vector<float> values_;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;
    std::vector<Binding> bindings_;
    std::vector<std::vector<int>> trackBindings_; // per state, per track of its clip
    std::vector<Vector3> pose_;
    std::vector<Vector3> fromPose_;
    Playing current_;
    Playing from_;
    bool fading_ = false;
    float fadeDuration_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    std::set<std::string, std::less<>> warned_;
};

} // namespace eng
