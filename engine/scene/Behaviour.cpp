/*
 * Links a behaviour to its world: enable changes go to the world's Reconcile, and routine calls go
 * to its scheduler with this behaviour's handle as owner.
 */
#include "engine/scene/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace eng {

void Behaviour::Enabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    // Stored before Reconcile, which receives only the behaviour and can read the new state from
    // nowhere else.
    enabled_ = enabled;
    GetWorld().Reconcile(*this);
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && notified_ && GetGameObject().ActiveInHierarchy();
}

RoutineId Behaviour::StartRoutine(NamedRoutine routine) {
    return StartRoutine(routine.name, std::move(routine.routine));
}

RoutineId Behaviour::StartRoutine(std::string_view name, Routine routine) {
    if (IsDestroying() || !GetGameObject().ActiveInHierarchy()) {
        Log::Error("Routine {} could not start: the object '{}' is inactive", name, Name());
        // The refused routine has not run any of its body, as it is created suspended; its
        // destructor frees the coroutine.
        return {};
    }
    return GetWorld().Routines().Start(std::move(routine), name, Handle());
}

void Behaviour::StopRoutine(std::string_view name) {
    GetWorld().Routines().StopNamed(Handle(), name);
}
void Behaviour::StopRoutine(RoutineId id) {
    GetWorld().Routines().Stop(id);
}
void Behaviour::StopAllRoutines() {
    GetWorld().Routines().StopAll(Handle());
}
bool Behaviour::IsRoutineRunning(RoutineId id) const {
    return GetWorld().Routines().IsRunning(id);
}

} // namespace eng
