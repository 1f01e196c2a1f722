#pragma once
// A component with a lifecycle: the engine calls it at creation, enable, start, every frame, disable,
// destruction, on contacts and at application pause, focus and quit. It can be switched off and runs
// routines, which end when its object goes inactive or it is destroyed.
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"

#include <string_view>
#include <type_traits>

namespace eng {

// Contact types of the physics layer; a behaviour receives them by reference for one call.
class Collider;
class Collision;
class ControllerColliderHit;

class Behaviour : public Component {
public:
    bool Enabled() const { return enabled_; }
    void Enabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Starts a routine; its first step runs inside this call. Refused (with an error line) while the
    // object is inactive.
    RoutineId StartRoutine(NamedRoutine routine);
    RoutineId StartRoutine(std::string_view name, Routine routine);
    // Stops every running copy started under that method name on this behaviour.
    void StopRoutine(std::string_view name);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;

    // Physics contacts, delivered to both objects.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnCollisionStay(Collision&) {}
    virtual void OnCollisionExit(Collision&) {}
    virtual void OnControllerColliderHit(ControllerColliderHit&) {}

    // Whether T leaves Update (LateUpdate) to this base, so that its instances stay off the per-frame
    // lists. Seen from here, an override of any access in T or a class between is either out of reach
    // or a member of another class; a call up to the base from an override changes nothing.
    template <class T>
    static constexpr bool LacksUpdate() {
        if constexpr (requires { &T::Update; })
            return std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
        else
            return false;
    }
    template <class T>
    static constexpr bool LacksLateUpdate() {
        if constexpr (requires { &T::LateUpdate; })
            return std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
        else
            return false;
    }

protected:
    Behaviour() = default;

    // Creation: once, when the component first comes to life in an active hierarchy, before OnEnable.
    virtual void OnCreated() {}
    virtual void OnEnable() {}
    // Once, before the first Update.
    virtual void Start() {}
    // A type that does not override these never joins the per-frame lists.
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroyed() {}
    virtual void OnAppQuit() {}
    virtual void OnAppPause(bool paused) { (void)paused; }
    virtual void OnAppFocus(bool focused) { (void)focused; }
    // The immediate-mode GUI pass.
    virtual void OnGui() {}

private:
    friend class World;
    friend class GameObject;
    bool enabled_ = true;
    bool notified_ = false; // OnEnable sent and OnDisable not yet
    bool started_ = false;
    bool startQueued_ = false;
    int updateIndex_ = -1;
    int lateUpdateIndex_ = -1;
};

} // namespace eng
