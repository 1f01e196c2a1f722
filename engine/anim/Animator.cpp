/*
 * Runs a compiled controller as a state machine and writes the resulting clip values to the
 * transforms its tracks name. EnsureInit builds tables whose indices match the controller's
 * parameters, states and tracks, and the other methods index into them. Step advances the state
 * clocks, fires clip events, tries transitions, calls the state behaviours and applies the pose,
 * in that order. StartState replaces the running state, for Play as well as for transitions. Event
 * handlers and behaviours are game code that may call Play or switch the animator off, so Step and
 * the event methods check between stages whether to go on.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/Animators.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace eng {
namespace {

enum BehaviourStep { StepEnter, StepUpdate, StepExit };

// Passes of time `at` within (from, to] of a clip that repeats every `length` seconds.
int Passes(double from, double to, double at, double length) {
    // Counts how often `at` has been reached by each end and takes the difference. With length 1
    // and at 0.1, going from 0.9 to 1.2 gives floor(1.1) - floor(0.8) = 1 pass; a long step can
    // give more than one.
    return static_cast<int>(std::floor((to - at) / length) - std::floor((from - at) / length));
}

CallArgument ArgumentFor(const AnimationEvent& e, ArgumentKind kind) {
    CallArgument a;
    switch (kind) {
    case ArgumentKind::Bool:
        a.value = e.BoolParameter;
        break;
    case ArgumentKind::Int:
        a.value = e.IntParameter;
        break;
    case ArgumentKind::Float:
        a.value = e.FloatParameter;
        break;
    case ArgumentKind::String:
        a.value = e.StringParameter;
        break;
    case ArgumentKind::None:
    // These kinds keep the default-constructed argument, as an event carries no parameter for them
    // here.
    case ArgumentKind::Object:
        break;
    }
    return a;
}

} // namespace

Animator::~Animator() = default;

void Animator::OnEnable() {
    // Neither this nor OnDisable touches the playback state, so an animator that is enabled again
    // goes on from the state and time it had.
    Animators::Of(GetWorld()).Add(*this);
}

void Animator::OnDisable() {
    Animators::Of(GetWorld()).Remove(*this);
}

// Returns whether there is a controller to run. The tables are rebuilt when Controller points to
// another asset than at the last call, which also puts the parameters back to their defaults and
// leaves no state running.
bool Animator::EnsureInit() {
    const AnimatorController* c = Controller.Get();
    if (initialised_ && c == controller_)
        return c != nullptr;
    initialised_ = true;
    controller_ = c;
    values_.clear();
    behaviours_.clear();
    bindings_.clear();
    trackBindings_.clear();
    current_ = {};
    from_ = {};
    fading_ = false;
    if (!c) {
        Warn("", "has no controller");
        return false;
    }
    for (const auto& p : c->CompiledParameters())
        values_.push_back(p.defaultValue);
    for (const auto& s : c->CompiledStates()) {
        // Both per-state tables get an entry for each state, even one without behaviours or clip,
        // so that a state index fits them directly.
        auto& made = behaviours_.emplace_back();
        for (const TypeInfo* type : s.behaviours) {
            std::unique_ptr<Object> o = type->Create();
            if (auto* b = dynamic_cast<StateMachineBehaviour*>(o.get())) {
                // Ownership moves from the Object pointer to one of the behaviour type. An
                // instance of another type stays in `o` and is destroyed with it.
                o.release();
                made.emplace_back(b);
            }
        }
        auto& tracks = trackBindings_.emplace_back();
        const AnimationClip* clip = s.clip.Get();
        if (!clip)
            continue;
        for (const AnimationClip::Track& t : clip->Tracks()) {
            Transform* target = t.path.empty() ? &GetTransform() : GetTransform().Find(t.path);
            // Tracks of different states that drive the same property of the same transform share
            // one binding. If Idle and Walk both move "Arm", both map to the same index, and a
            // cross-fade can blend the two values.
            int index = -1;
            for (std::size_t i = 0; target && i < bindings_.size(); ++i)
                if (bindings_[i].target == target && bindings_[i].property == t.property)
                    index = static_cast<int>(i);
            if (target && index < 0) {
                // The rest value is read once, when the binding is made, before this controller
                // has posed the target. Evaluate falls back to it for states that don't animate
                // the property.
                Binding b;
                b.target = Ref<Transform>(target);
                b.property = t.property;
                switch (t.property) {
                case ClipProperty::LocalPosition:
                    b.rest = target->LocalPosition();
                    break;
                case ClipProperty::LocalEulerAngles:
                    b.rest = target->LocalEulerAngles();
                    break;
                case ClipProperty::LocalScale:
                    b.rest = target->LocalScale();
                    break;
                case ClipProperty::Active:
                    b.rest = Vector3(target->GetGameObject().ActiveSelf() ? 1.0f : 0.0f, 0.0f, 0.0f);
                    break;
                }
                index = static_cast<int>(bindings_.size());
                bindings_.push_back(b);
            }
            // A track whose path finds no child is stored as -1, not left out, because Evaluate
            // pairs this list with the clip's tracks by position.
            tracks.push_back(index);
        }
    }
    // Evaluate writes by binding index and never resizes, so both buffers must be as long as
    // bindings_.
    pose_.assign(bindings_.size(), Vector3::Zero());
    fromPose_.assign(bindings_.size(), Vector3::Zero());
    return true;
}

// Only the name is remembered, not the message: a second complaint about the same name stays
// silent even if it is of another kind. The empty name stands for the animator as a whole.
void Animator::Warn(std::string_view name, std::string_view what) {
    if (warned_.find(name) != warned_.end())
        return;
    warned_.emplace(name);
    if (name.empty())
        Log::Error("Animator on {} {}", GetGameObject().Name(), what);
    else
        Log::Error("Animator on {}: {} \"{}\"", GetGameObject().Name(), what, name);
}

// Gives the index into values_, or -1 if there is no controller, the name is unknown, or a trigger
// is used as a value or the reverse. Bool, Int and Float are not told apart, since all of them are
// stored as floats.
int Animator::Parameter(std::string_view name, bool trigger) {
    if (!EnsureInit())
        return -1;
    const int i = controller_->FindParameter(name);
    if (i < 0) {
        Warn(name, "has no parameter");
        return -1;
    }
    const bool isTrigger =
        controller_->CompiledParameters()[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger;
    if (trigger != isTrigger) {
        Warn(name, trigger ? "is not a trigger:" : "is a trigger, not a value:");
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Parameter(name, false); i >= 0)
        values_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = Parameter(name, false); i >= 0)
        values_[static_cast<std::size_t>(i)] = value;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = Parameter(name, false); i >= 0)
        values_[static_cast<std::size_t>(i)] = static_cast<float>(value);
}

void Animator::SetTrigger(std::string_view name) {
    if (const int i = Parameter(name, true); i >= 0)
        values_[static_cast<std::size_t>(i)] = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int i = Parameter(name, true); i >= 0)
        values_[static_cast<std::size_t>(i)] = 0.0f;
}

bool Animator::IsTriggerSet(std::string_view name) {
    const int i = Parameter(name, true);
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0.0f;
}

bool Animator::GetBool(std::string_view name) {
    const int i = Parameter(name, false);
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0.0f;
}

float Animator::GetFloat(std::string_view name) {
    const int i = Parameter(name, false);
    return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0.0f;
}

int Animator::GetInteger(std::string_view name) {
    const int i = Parameter(name, false);
    // The cast drops the fraction: after SetFloat with 2.7 this returns 2.
    return i >= 0 ? static_cast<int>(values_[static_cast<std::size_t>(i)]) : 0;
}

// Needs a valid state index and a non-null controller_. The one second for a state without a clip
// lets normalised time and exit times work there too.
float Animator::ClipDuration(int state) const {
    const AnimationClip* clip = controller_->CompiledStates()[static_cast<std::size_t>(state)].clip.Get();
    return clip ? clip->Duration() : 1.0f;
}

AnimatorStateInfo Animator::InfoOf(const Playing& p) const {
    AnimatorStateInfo info;
    if (!controller_ || p.state < 0)
        return info;
    const auto& s = controller_->CompiledStates()[static_cast<std::size_t>(p.state)];
    info.name = s.name;
    info.length = ClipDuration(p.state);
    // This is not wrapped for looping clips: 5 seconds into a 2 second clip gives 2.5, the middle
    // of the third pass.
    info.normalizedTime = p.time / info.length;
    info.speed = s.speed * Speed;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() {
    EnsureInit();
    return InfoOf(current_);
}

void Animator::Play(std::string_view stateName) {
    if (!EnsureInit())
        return;
    const int state = controller_->FindState(stateName);
    if (state < 0) {
        Warn(stateName, "has no state");
        return;
    }
    // A zero duration means no fade, so the state left gets its exit call before the new one is
    // entered. Called before the first step, this also keeps Step from starting the default state.
    StartState(state, 0.0f);
}

bool Animator::Holds(const AnimatorController::Transition& t, const Playing& p) const {
    // The time runs on over repeats, so once the exit time is reached the test stays true. With a
    // 2 second clip and an exit time of 0.75 it holds from 1.5 seconds on.
    if (t.hasExitTime && p.time / ClipDuration(p.state) < t.exitTime)
        return false;
    for (const auto& c : t.conditions) {
        const float v = values_[static_cast<std::size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            ok = v != 0.0f;
            break;
        case AnimatorConditionMode::IfNot:
            ok = v == 0.0f;
            break;
        case AnimatorConditionMode::Greater:
            ok = v > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            ok = v < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            // Both sides are cut to whole numbers, so a threshold of 2.9 compares as 2. ModeFits
            // admits this mode for Int parameters only.
            ok = static_cast<int>(v) == static_cast<int>(c.threshold);
            break;
        case AnimatorConditionMode::NotEqual:
            ok = static_cast<int>(v) != static_cast<int>(c.threshold);
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}

void Animator::TryTransitions() {
    if (fading_)
        return; // a cross-fade runs to its end; triggers set meanwhile wait for it
    const AnimatorController::Transition* chosen = nullptr;
    // Any-state transitions come before the state's own, and in each list the first that holds
    // wins, so the order in the asset is the priority. Without the self test, a condition that
    // stays true would restart its target state on each step.
    for (const auto& t : controller_->CompiledAnyState())
        if ((t.to != current_.state || t.canTransitionToSelf) && Holds(t, current_)) {
            chosen = &t;
            break;
        }
    if (!chosen)
        for (const auto& t :
             controller_->CompiledStates()[static_cast<std::size_t>(current_.state)].transitions)
            if (Holds(t, current_)) {
                chosen = &t;
                break;
            }
    if (!chosen)
        return;
    const auto& params = controller_->CompiledParameters();
    // Only the triggers of the chosen transition are used up; others stay set. They are cleared
    // before StartState so that a trigger set again by an enter or exit callback is kept for a
    // later step.
    for (const auto& c : chosen->conditions)
        if (params[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
            values_[static_cast<std::size_t>(c.parameter)] = 0.0f;
    StartState(chosen->to, chosen->duration);
}

void Animator::CallBehaviours(const Playing& p, int step) {
    if (p.state < 0)
        return;
    const AnimatorStateInfo info = InfoOf(p);
    for (const auto& b : behaviours_[static_cast<std::size_t>(p.state)]) {
        // Each call has its own try block, so one behaviour that throws doesn't keep the rest of
        // the list from running.
        try {
            if (step == StepEnter)
                b->OnStateEnter(*this, info);
            else if (step == StepUpdate)
                b->OnStateUpdate(*this, info);
            else
                b->OnStateExit(*this, info);
        } catch (const std::exception& e) {
            Log::Error("State behaviour of {} in state {}: {}", GetGameObject().Name(), info.name, e.what());
        }
    }
}

void Animator::Enter(Playing& p) {
    p.time = 0.0f;
    // The slightly negative value is needed because event ranges leave out their start. The
    // advance in Step keeps it as long as `entered` is set.
    p.previous = -1e-6f; // an event at 0 fires in the state's first step
    p.entered = true;
    CallBehaviours(p, StepEnter);
}

void Animator::StartState(int state, float duration) {
    // A start during a fade, as from Play, ends that fade early. The state that was fading out
    // still has its exit call due and gets it here.
    if (fading_)
        CallBehaviours(from_, StepExit);
    fading_ = false;
    const Playing left = current_;
    current_ = Playing{state};
    // With a fade the old state moves to from_ and keeps running, and Step sends its exit call
    // when the fade ends, after the new state's enter call. Because only a positive duration sets
    // fading_, ApplyPose never divides by zero.
    if (left.state >= 0 && duration > 0.0f) {
        from_ = left;
        fading_ = true;
        fadeDuration_ = duration;
        fadeElapsed_ = 0.0f;
    } else if (left.state >= 0) {
        CallBehaviours(left, StepExit);
    }
    Enter(current_);
}

// Calls the method on every enabled behaviour of the object that has it. Returns false once a
// handler has destroyed or disabled this animator, and the caller must then stop.
bool Animator::CallEvent(const AnimationEvent& e) {
    const Ref<Animator> self(this);
    bool received = false;
    GameObject& go = GetGameObject();
    // Handlers may add or remove components, so the loop goes by index and reads the size anew
    // each time instead of holding iterators.
    for (std::size_t i = 0; i < go.Components().size(); ++i) {
        Component* c = go.Components()[i].get();
        auto* b = dynamic_cast<Behaviour*>(c);
        if (!b || !b->Type() || c->IsDestroying() || !b->Enabled())
            continue;
        const MethodAccessor* m = b->Type()->FindMethod(e.Function);
        if (!m)
            continue;
        // Set before the call, so a handler that throws still counts as a receiver.
        received = true;
        try {
            m->Invoke(b->Type()->Self(*b), ArgumentFor(e, m->Argument()));
        } catch (const std::exception& ex) {
            Log::Error("Animation event {} on {}: {}", e.Function, go.Name(), ex.what());
        }
        // `self` has to be tested first, as IsActiveAndEnabled reads this object.
        if (!self || !IsActiveAndEnabled())
            return false;
    }
    if (!received)
        Warn(e.Function, "has no receiver for the animation event");
    return true;
}

bool Animator::FireEvents(Playing& p) {
    const auto& s = controller_->CompiledStates()[static_cast<std::size_t>(p.state)];
    const AnimationClip* clip = s.clip.Get();
    // Without progress since the last step, as at zero speed, the range is empty and no event is
    // due.
    if (!clip || clip->SortedEvents().empty() || p.time <= p.previous)
        return true;
    const double length = clip->Duration();
    const double from = p.previous;
    // A clip that doesn't loop is cut off at its end, so an event at exactly the clip's length
    // fires once and later steps find nothing.
    const double to = clip->Loop ? static_cast<double>(p.time) : std::min<double>(p.time, length);
    // Step passes current_ itself, which a Play inside a handler overwrites, so the index is kept
    // here for comparison.
    const int state = p.state;
    for (const AnimationEvent& e : clip->SortedEvents()) {
        // On a 1 second loop, a step from 0.9 to 2.1 passes an event at 0 twice and calls it
        // twice. All calls of one event come before those of the next.
        const int passes =
            clip->Loop ? Passes(from, to, e.Time, length) : (from < e.Time && e.Time <= to ? 1 : 0);
        for (int k = 0; k < passes; ++k) {
            if (!CallEvent(e))
                return false;
            if (p.state != state)
                return true; // the event changed the state: the rest belongs to the old pass
        }
    }
    return true;
}

void Animator::Evaluate(const Playing& p, std::vector<Vector3>& pose) const {
    // Starting from rest means that a property the state doesn't animate returns to its initial
    // value instead of keeping what the last state left.
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        pose[i] = bindings_[i].rest;
    if (p.state < 0)
        return;
    const AnimationClip* clip = controller_->CompiledStates()[static_cast<std::size_t>(p.state)].clip.Get();
    if (!clip)
        return;
    const float length = clip->Duration();
    // Looping clips wrap around, others hold their last moment: at 2.5 seconds a 2 second clip is
    // sampled at 0.5 or at 2.
    const float t = clip->Loop ? std::fmod(p.time, length) : std::min(p.time, length);
    const auto& tracks = clip->Tracks();
    const auto& map = trackBindings_[static_cast<std::size_t>(p.state)];
    for (std::size_t i = 0; i < tracks.size() && i < map.size(); ++i)
        if (map[i] >= 0)
            pose[static_cast<std::size_t>(map[i])] = tracks[i].Evaluate(t);
}

void Animator::ApplyPose() {
    Evaluate(current_, pose_);
    float w = 1.0f;
    if (fading_) {
        Evaluate(from_, fromPose_);
        // The weight of the new state grows linearly: 0.05 seconds into a fade of 0.2 it is 0.25.
        w = std::min(1.0f, fadeElapsed_ / fadeDuration_);
    }
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        // The target may have been destroyed since init, and its binding is then passed over.
        Transform* t = bindings_[i].target.Get();
        if (!t)
            continue;
        const Vector3 to = pose_[i];
        const Vector3 from = fromPose_[i];
        switch (bindings_[i].property) {
        case ClipProperty::LocalPosition: {
            const Vector3 v = fading_ ? from + (to - from) * w : to;
            if (!(t->LocalPosition() == v))
                t->LocalPosition(v);
            break;
        }
        case ClipProperty::LocalScale: {
            const Vector3 v = fading_ ? from + (to - from) * w : to;
            if (!(t->LocalScale() == v))
                t->LocalScale(v);
            break;
        }
        case ClipProperty::LocalEulerAngles: {
            // Angles are blended as rotations, since mixing Euler components one by one could turn
            // the long way round, as from 350 to 10 degrees.
            const Quaternion q = fading_
                                     ? Quaternion::Slerp(Quaternion::Euler(from), Quaternion::Euler(to), w)
                                     : Quaternion::Euler(to);
            if (!(t->LocalRotation() == q))
                t->LocalRotation(q);
            break;
        }
        case ClipProperty::Active: {
            // On and off can't be blended, so the new state's value applies from the start of the
            // fade.
            const bool active = to.x >= 0.5f;
            if (t->GetGameObject().ActiveSelf() != active)
                t->GetGameObject().SetActive(active);
            break;
        }
        }
    }
}

void Animator::Step(float dt) {
    if (!EnsureInit())
        return;
    const Ref<Animator> self(this);
    if (current_.state < 0) {
        current_ = Playing{controller_->DefaultStateIndex()};
        Enter(current_);
    }
    // A negative dt or Speed counts as zero, so time never runs backwards. A step of zero still
    // tries transitions and applies the pose.
    const float scaled = std::max(0.0f, dt * Speed);
    const auto& states = controller_->CompiledStates();
    const auto advance = [&](Playing& p) {
        // A state just entered keeps the start value set by Enter; otherwise this step's event
        // range begins where the last one ended.
        p.previous = p.entered ? p.previous : p.time;
        p.entered = false;
        p.time += scaled * states[static_cast<std::size_t>(p.state)].speed;
    };
    advance(current_);
    if (fading_)
        advance(from_);
    // Only the current state fires events; the one fading out is silent. After a false result no
    // member may be touched, as the object may be gone.
    if (!FireEvents(current_) || !self)
        return;
    TryTransitions();
    // A state entered by an event or transition in this step has had its enter call and gets its
    // first update in the next one.
    if (!current_.entered)
        CallBehaviours(current_, StepUpdate);
    if (fading_) {
        CallBehaviours(from_, StepUpdate);
        // The fade runs in time scaled by Speed but not by the states' own speeds: at Speed 2, a
        // fade of 0.2 lasts 0.1 seconds.
        fadeElapsed_ += scaled;
    }
    if (!self || !IsActiveAndEnabled())
        return;
    ApplyPose();
    // The pose has been applied with full weight by now, so dropping from_ causes no jump. The
    // flag is cleared before the exit call so that a Play made there doesn't send that call again.
    if (fading_ && fadeElapsed_ >= fadeDuration_) {
        fading_ = false;
        CallBehaviours(from_, StepExit);
    }
}

// Reports at load time what would otherwise show only during play: a track without a target or an
// event without a receiver. It reads the compiled states, so the controller's own FinishLoad has
// to run first.
void Animator::FinishLoad(const TypeRegistry&, std::vector<std::string>& problems) {
    const AnimatorController* c = Controller.Get();
    if (!c)
        return;
    for (const auto& s : c->CompiledStates()) {
        const AnimationClip* clip = s.clip.Get();
        if (!clip)
            continue;
        for (const AnimationClip::Track& t : clip->Tracks())
            if (!t.path.empty() && !GetTransform().Find(t.path))
                problems.push_back(fmt::format("clip {} of state {}: the path \"{}\" names no child of {}",
                                               clip->ResourcePath(), s.name, t.path, GetGameObject().Name()));
        for (const AnimationEvent& e : clip->SortedEvents()) {
            bool found = false;
            for (const auto& comp : GetGameObject().Components())
                found = found || (comp->Type() && comp->Type()->FindMethod(e.Function));
            if (!found)
                problems.push_back(
                    fmt::format("clip {} of state {}: no component of {} has the event method \"{}\"",
                                clip->ResourcePath(), s.name, GetGameObject().Name(), e.Function));
        }
    }
}

} // namespace eng
