#pragma once
// A scene singleton for components that need one: found on demand like the managers' base, but it
// never marks anything to survive scene loads, and a destroyed copy clears its fields.
#include "engine/scene/World.h"
#include "foundations/BaseComponent.h"

template <class T>
class SceneSingleton : public BaseComponent {
public:
    static T* Instance() {
        if (T* live = InInstance().Get())
            return live;
        InInstance() = eng::Ref<T>(eng::World::Current().FindFirstObjectOfType<T>());
        return InInstance().Get();
    }
    static bool IsValid() { return Instance() != nullptr; }

protected:
    SceneSingleton() = default;
    static eng::Ref<T>& InInstance() {
        static eng::Ref<T> slot;
        return slot;
    }

    void OnDestroyed() override {
        InInstance().Reset();
        BaseComponent::OnDestroyed();
    }
    void OnCreated() override {
        if (!InInstance())
            InInstance() = eng::Ref<T>(dynamic_cast<T*>(this));
    }
};
