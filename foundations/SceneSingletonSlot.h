#pragma once
// The static slot that the component singleton kinds share the handling of: one per type, tested for
// liveness, so a slot holding a destroyed component reads as empty.
#include "engine/core/TypeName.h"
#include "engine/scene/World.h"

template <class T>
class SceneSingletonSlot {
public:
    static eng::Ref<T>& Slot() {
        static eng::Ref<T> slot;
        return slot;
    }
    // The registered live T, or else the first active T of the loaded scenes (then registered), or null.
    static T* Find() {
        if (T* live = Slot().Get())
            return live;
        Slot() = eng::Ref<T>(eng::World::Current().FindFirstObjectOfType<T>());
        return Slot().Get();
    }
    // As Find(); when there is none, a new object "Singleton of <type>" carrying a T is made (its creation
    // step registers it) and `made` is set.
    static T* FindOrMake(bool& made) {
        made = false;
        if (T* t = Find())
            return t;
        eng::Ref<eng::GameObject> holder =
            eng::GameObject::CreateWith<T>("Singleton of " + eng::TypeNameOf<T>());
        Slot() = eng::Ref<T>(holder->GetComponent<T>());
        made = static_cast<bool>(Slot());
        return Slot().Get();
    }
    // A creation step: registers `self` when the slot is empty.
    static void RegisterIfEmpty(eng::Behaviour& self) {
        if (!Slot())
            Slot() = eng::Ref<T>(dynamic_cast<T*>(&self));
    }
    // The registered copy's object survives scene loads (for a second copy, that is the first's object).
    static void KeepRegistered() {
        if (T* registered = Slot().Get())
            registered->GetWorld().DontDestroyOnLoad(registered->GetGameObject());
    }
};
