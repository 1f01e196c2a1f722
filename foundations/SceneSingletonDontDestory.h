#pragma once
// Base of the game's managers. The first copy of a manager type is reachable from everywhere through
// the type's Instance() and survives scene loads; callers test IsValid() first where the manager may be
// missing. It never creates, destroys or reports a manager.
#include "engine/scene/World.h"

template <class T>
class SceneSingletonDontDestory : public eng::Behaviour {
public:
    // The registered manager, or the first active one in the loaded scenes (then registered), or null.
    static T* Instance() {
        if (T* live = InInstance().Get())
            return live;
        InInstance() = eng::Ref<T>(eng::World::Current().FindFirstObjectOfType<T>());
        return InInstance().Get();
    }
    // Same cost and side effect as Instance(): it fills the slot.
    static bool IsValid() { return Instance() != nullptr; }

protected:
    SceneSingletonDontDestory() = default;

    // One slot per manager type; a slot holding a destroyed manager reads as empty.
    static eng::Ref<T>& InInstance() {
        static eng::Ref<T> slot;
        return slot;
    }

    // A manager that adds work at creation runs this first.
    void OnCreated() override {
        if (!InInstance())
            InInstance() = eng::Ref<T>(dynamic_cast<T*>(this));
        // The registered copy's object survives, which for a second copy is the first copy's object.
        if (T* registered = InInstance().Get())
            GetWorld().DontDestroyOnLoad(registered->GetGameObject());
    }
    void OnDestroyed() override { InInstance().Reset(); }
    void OnAppQuit() override { InInstance().Reset(); }
};
