#pragma once
// A scene singleton that makes its object when none is found: "Singleton of <type>" with the
// component on it, then runs LoadPrefab() once. A destroyed copy clears its fields.
#include "foundations/BaseComponent.h"
#include "foundations/SceneSingletonSlot.h"

template <class T>
class SceneSingletonWithCreate : public BaseComponent {
public:
    static T* Instance() {
        bool made = false;
        T* t = SceneSingletonSlot<T>::FindOrMake(made);
        if (made)
            static_cast<SceneSingletonWithCreate*>(t)
                ->LoadPrefab(); // the hook is protected: call it as the base
        return t;
    }
    // Neither searches nor creates.
    static bool IsValid() { return static_cast<bool>(InInstance()); }

protected:
    SceneSingletonWithCreate() = default;
    static eng::Ref<T>& InInstance() { return SceneSingletonSlot<T>::Slot(); }

    void OnDestroyed() override {
        InInstance().Reset();
        BaseComponent::OnDestroyed();
    }
    void OnCreated() override { SceneSingletonSlot<T>::RegisterIfEmpty(*this); }
    // Run once after Instance() made the object.
    virtual void LoadPrefab() {}
};
