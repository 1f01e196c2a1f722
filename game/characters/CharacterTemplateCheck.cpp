/*
 * Inspects a template's object tree and appends what it finds to the caller's list. Check first
 * looks for the controller at the root, then passes it to one function per area: animator, capsule
 * and ground, camera, effects, ending tween. They share one Report, which puts the same prefix on
 * each line. A function returns early where its later tests would need the missing piece;
 * otherwise it carries on, so one run gathers several problems.
 */
#include "game/characters/CharacterTemplateCheck.h"

#include "engine/anim/AnimatorController.h"
#include "engine/camera/ThirdPersonFollow.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/LayerMask.h"
#include "game/player/ThirdPersonController.h"
#include "game/world/AutoDisable.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace {

// The animator parameters the controller writes, with the kind it writes them as.
struct Parameter {
    const char* name;
    eng::AnimatorParameterType type;
    // The type's name as the problem line prints it; it has to be kept in step with the type by
    // hand.
    const char* kind;
};
constexpr Parameter ControllerParameters[] = {
    {"IsAlive", eng::AnimatorParameterType::Bool, "Bool"},
    {"OnGround", eng::AnimatorParameterType::Bool, "Bool"},
    {"Velocity", eng::AnimatorParameterType::Float, "Float"},
    {"WalkSpeed", eng::AnimatorParameterType::Float, "Float"},
    {"RandomIdle", eng::AnimatorParameterType::Float, "Float"},
    {"Jump", eng::AnimatorParameterType::Trigger, "Trigger"},
    {"Falling", eng::AnimatorParameterType::Trigger, "Trigger"},
    {"PushBack", eng::AnimatorParameterType::Trigger, "Trigger"},
    {"GetUp", eng::AnimatorParameterType::Trigger, "Trigger"},
    {"Idle", eng::AnimatorParameterType::Trigger, "Trigger"},
    {"Dead", eng::AnimatorParameterType::Trigger, "Trigger"},
    {"Resurrection", eng::AnimatorParameterType::Trigger, "Trigger"},
    {"Ending_Walk", eng::AnimatorParameterType::Trigger, "Trigger"},
    {"Ending_Idle", eng::AnimatorParameterType::Trigger, "Trigger"},
    {"Ending_Spin", eng::AnimatorParameterType::Trigger, "Trigger"},
};

// True when at least one condition of one transition reads the parameter at this index, whatever
// value or comparison it uses. An empty list gives false.
bool TestsParameter(const std::vector<eng::AnimatorController::Transition>& transitions, int parameter) {
    return std::any_of(transitions.begin(), transitions.end(), [&](const auto& t) {
        return std::any_of(t.conditions.begin(), t.conditions.end(),
                           [&](const auto& c) { return c.parameter == parameter; });
    });
}

// Formats a problem behind a prefix built once from the file and the root's name. It holds a
// reference to the caller's list, so it must not outlive that list.
class Report {
public:
    Report(std::string_view resourcePath, const eng::GameObject& root, std::vector<std::string>& problems)
        : prefix_(fmt::format("{}.json: {}: ThirdPersonController: ", resourcePath, root.Name())),
          problems_(problems) {}
    template <class... A>
    void operator()(fmt::format_string<A...> text, A&&... args) {
        problems_.push_back(prefix_ + fmt::format(text, std::forward<A>(args)...));
    }

private:
    std::string prefix_;
    std::vector<std::string>& problems_;
};

void CheckAnimator(const ThirdPersonController& c, Report& report) {
    if (!c.anim) {
        report("anim is not set: the character has no animation");
        return;
    }
    const eng::AnimatorController* machine = c.anim->Controller.Get();
    if (!machine) {
        report("anim has no AnimatorController");
        return;
    }
    const std::string& file = machine->ResourcePath();
    const auto& states = machine->CompiledStates();
    for (const Parameter& p : ControllerParameters) {
        const int index = machine->FindParameter(p.name);
        // The negative index of an unknown name is caught first, because the cast would turn it
        // into a huge subscript. A parameter of the right name but another type is reported in the
        // same way.
        if (index < 0 || machine->CompiledParameters()[static_cast<std::size_t>(index)].type != p.type) {
            report("the animator controller {} has no {} parameter \"{}\"", file, p.kind, p.name);
            continue;
        }
        // Bools and floats are done once they exist with the right type; the search for a
        // transition is for triggers alone.
        if (p.type != eng::AnimatorParameterType::Trigger)
            continue;
        // The any-state transitions are held apart from those of the states, so both places are
        // searched before a trigger counts as unused.
        const bool tested = TestsParameter(machine->CompiledAnyState(), index) ||
                            std::any_of(states.begin(), states.end(),
                                        [&](const auto& s) { return TestsParameter(s.transitions, index); });
        if (!tested)
            report("the trigger \"{}\" of the animator controller {} leads nowhere: no transition tests it",
                   p.name, file);
    }
    // The behaviour is recognised by its type name, so renaming that type means changing this
    // string too. Null entries are passed over.
    const bool idleBehaviour = std::any_of(states.begin(), states.end(), [](const auto& s) {
        return std::any_of(s.behaviours.begin(), s.behaviours.end(),
                           [](const eng::TypeInfo* t) { return t && t->Name() == "PlayerIdleBehaviour"; });
    });
    if (!idleBehaviour)
        report("no state of the animator controller {} runs PlayerIdleBehaviour: the idle never varies",
               file);
}

void CheckCapsuleAndSpheres(const ThirdPersonController& c, const eng::GameObject& root, Report& report) {
    const eng::CharacterController* capsule = c._controller.Get();
    if (!capsule) {
        // The head test below runs only for a capsule on the root, since it compares both heights
        // as measured from the same origin.
        report("_controller is not set: the character has no capsule to move");
    } else if (&capsule->GetGameObject() != &root) {
        report("_controller is not on the root: the move would leave the controller behind");
    } else {
        const float top = capsule->Center().y + capsule->Height() * 0.5f;
        // HeadOffset counts downwards, so a head above the root has a negative offset. Take a
        // capsule with centre 0.9 and height 1.8, which puts top at 1.8, and an offset of -1.5: a
        // radius of 0.2 reaches 1.7 and is reported, while 0.4 reaches 1.9 and passes.
        const float headCentre = -c.HeadOffset;
        if (headCentre < capsule->Center().y || headCentre + c.HeadRadius < top)
            report(
                "HeadOffset {} puts the head sphere (centre {:.2f} above the root, radius {:.2f}) below the "
                "top of the capsule at {:.2f}: the head check would cut the jumps short",
                c.HeadOffset, headCentre, c.HeadRadius, top);
    }
    // GroundLayers is a bit mask with one bit per layer: a root on layer 3 with a mask of 8 gives
    // (8 >> 3) & 1 = 1 and is reported. The range test comes first because shifting by a negative
    // or too large count is undefined.
    if (c.GroundLayers == 0)
        report("GroundLayers is empty: the character would never find ground");
    else if (root.Layer() >= 0 && root.Layer() < eng::LayerMask::Count &&
             (c.GroundLayers >> root.Layer()) & 1u)
        report("GroundLayers holds the character's own layer \"{}\": the ground check would find the "
               "character itself",
               eng::LayerMask::LayerToName(root.Layer()));
}

void CheckCamera(const ThirdPersonController& c, Report& report) {
    if (!c.CameraPivot)
        report("CameraPivot is not set");
    if (!c.VirtualCameraTarget)
        report("VirtualCameraTarget is not set: the camera has nothing to turn");
    if (!c.VirtualCam) {
        report("VirtualCam is not set: the character has no camera");
        return;
    }
    if (!c.VirtualCam->ThirdPersonBody())
        report("VirtualCam has no ThirdPersonFollow body: the camera distance cannot be set");
    // Compares transforms by address, so following a parent or child of the target is reported as
    // well. A missing target has had its own line above and is not reported twice.
    if (c.VirtualCameraTarget && c.VirtualCam->Follow.Get() != &c.VirtualCameraTarget->GetTransform())
        report("VirtualCam does not follow VirtualCameraTarget: turning the camera would not move it");
}

void CheckEffects(const ThirdPersonController& c, Report& report) {
    if (!c.Effect_RunSmoke)
        report("Effect_RunSmoke is not set");
    if (c.Effect_LandingSmoke.empty())
        report("Effect_LandingSmoke is empty: landings show no smoke");
    // Each slot is tested by itself, so the line can name the index of the faulty one.
    for (std::size_t i = 0; i < c.Effect_LandingSmoke.size(); ++i) {
        const eng::ParticleSystem* smoke = c.Effect_LandingSmoke[i].Get();
        if (!smoke)
            report("Effect_LandingSmoke[{}] is not set", i);
        else if (!smoke->GetGameObject().GetComponent<AutoDisable>())
            report("Effect_LandingSmoke[{}] ({}) has no AutoDisable: it would smoke once and never again", i,
                   smoke->GetGameObject().Name());
    }
}

void CheckTween(const ThirdPersonController& c, const eng::GameObject& root, Report& report) {
    if (!c.MyTween) {
        report("MyTween is not set: the ending walk cannot run");
        return;
    }
    if (&c.MyTween->GetGameObject() != &root)
        report("MyTween is not on the root: the ending runs the tween it finds on the controller's object");
    // A negative Loop stands for endless repetition; zero and above pass.
    if (c.MyTween->Loop < 0)
        report("MyTween loops endlessly (Loop {}): the ending walk would never end", c.MyTween->Loop);
}

} // namespace

void CharacterTemplateCheck::Check(std::string_view resourcePath, const eng::GameObject& root,
                                   std::vector<std::string>& problems) {
    const std::vector<ThirdPersonController*> controllers =
        root.GetComponentsInChildren<ThirdPersonController>(true);
    // This search covers the whole tree while the next one looks at the root alone. Nothing in the
    // tree means no character and no problem; a controller found only further down is a misplaced
    // one.
    if (controllers.empty())
        return;
    const ThirdPersonController* c = root.GetComponent<ThirdPersonController>();
    if (!c) {
        problems.push_back(
            fmt::format("{}.json: {}: the ThirdPersonController is on {}, not at the template's root",
                        resourcePath, root.Name(), controllers.front()->GetGameObject().Name()));
        // The remaining checks all read the root's controller, so a misplaced one yields this
        // single line.
        return;
    }
    Report report(resourcePath, root, problems);
    if (!root.CompareTag("Player"))
        report(
            "the root is tagged \"{}\", not \"Player\": the finish ground and the obstacles would not see it",
            root.Tag());
    if (!c->BodyTrans)
        report("BodyTrans is not set: the character cannot turn");
    else if (c->BodyTrans.Get() == &root.GetTransform())
        report("BodyTrans is the root: the body's turn belongs to a child");
    CheckAnimator(*c, report);
    CheckCapsuleAndSpheres(*c, root, report);
    CheckCamera(*c, report);
    CheckEffects(*c, report);
    CheckTween(*c, root, report);
}
