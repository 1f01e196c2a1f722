#pragma once
// Base of the game's managers. The first copy of a manager type is reachable from everywhere through
// the type's Instance() and survives scene loads; callers test IsValid() first where the manager may be
// missing. It never creates, destroys or reports a manager.
#include "foundations/SceneSingletonSlot.h"

template <class T>
class SceneSingletonDontDestory : public eng::Behaviour {
public:
    // The registered manager, or the first active one in the loaded scenes (then registered), or null.
    static T* Instance() { return SceneSingletonSlot<T>::Find(); }
    // Same cost and side effect as Instance(): it fills the slot.
    static bool IsValid() { return Instance() != nullptr; }

protected:
    SceneSingletonDontDestory() = default;
    static eng::Ref<T>& InInstance() { return SceneSingletonSlot<T>::Slot(); }

    // A manager that adds work at creation runs this first.
    void OnCreated() override {
        SceneSingletonSlot<T>::RegisterIfEmpty(*this);
        SceneSingletonSlot<T>::KeepRegistered();
    }
    void OnDestroyed() override { InInstance().Reset(); }
    void OnAppQuit() override { InInstance().Reset(); }
};
