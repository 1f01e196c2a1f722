#pragma once
// A scene singleton for components that need one: found on demand like the managers' base, but it
// never marks anything to survive scene loads, and a destroyed copy clears its fields.
#include "foundations/BaseComponent.h"
#include "foundations/SceneSingletonSlot.h"

template <class T>
class SceneSingleton : public BaseComponent {
public:
    static T* Instance() { return SceneSingletonSlot<T>::Find(); }
    static bool IsValid() { return Instance() != nullptr; }

protected:
    SceneSingleton() = default;
    static eng::Ref<T>& InInstance() { return SceneSingletonSlot<T>::Slot(); }

    void OnDestroyed() override {
        InInstance().Reset();
        BaseComponent::OnDestroyed();
    }
    void OnCreated() override { SceneSingletonSlot<T>::RegisterIfEmpty(*this); }
};
