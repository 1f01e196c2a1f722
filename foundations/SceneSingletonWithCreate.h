#pragma once
// A scene singleton that makes its object when none is found: "Singleton of <type>" with the
// component on it, then runs LoadPrefab() once. A destroyed copy clears its fields.
#include "engine/core/TypeName.h"
#include "engine/scene/World.h"
#include "foundations/BaseComponent.h"

template <class T>
class SceneSingletonWithCreate : public BaseComponent {
public:
    static T* Instance() {
        if (T* live = InInstance().Get())
            return live;
        InInstance() = eng::Ref<T>(eng::World::Current().FindFirstObjectOfType<T>());
        if (!InInstance()) {
            eng::Ref<eng::GameObject> made =
                eng::GameObject::CreateWith<T>("Singleton of " + eng::TypeNameOf<T>());
            InInstance() = eng::Ref<T>(made->GetComponent<T>());
            if (T* t = InInstance().Get())
                static_cast<SceneSingletonWithCreate*>(t)
                    ->LoadPrefab(); // the hook is protected; call it as the base
        }
        return InInstance().Get();
    }
    // Neither searches nor creates.
    static bool IsValid() { return static_cast<bool>(InInstance()); }

protected:
    SceneSingletonWithCreate() = default;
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
    // Run once after Instance() made the object.
    virtual void LoadPrefab() {}
};
