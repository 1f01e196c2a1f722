#pragma once
// A scene singleton that makes its object when none is found and keeps it across scene loads. After the
// application quit step IsValid() stays false, while Instance() still finds or makes an object.
#include "engine/core/ProcessStatics.h"
#include "engine/core/TypeName.h"
#include "engine/scene/World.h"

template <class T>
class SceneSingletonWithCreateDontDestory : public eng::Behaviour {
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
                static_cast<SceneSingletonWithCreateDontDestory*>(t)
                    ->LoadPrefab(); // the hook is protected; call it as the base
        }
        return InInstance().Get();
    }
    static bool IsValid() { return InInstance() && !QuitFlag(); }
    static bool IsQuit() { return QuitFlag(); }

protected:
    SceneSingletonWithCreateDontDestory() = default;
    static eng::Ref<T>& InInstance() {
        static eng::Ref<T> slot;
        return slot;
    }

    void OnCreated() override {
        if (!InInstance())
            InInstance() = eng::Ref<T>(dynamic_cast<T*>(this));
        if (T* registered = InInstance().Get())
            GetWorld().DontDestroyOnLoad(registered->GetGameObject());
    }
    void OnDestroyed() override { InInstance().Reset(); }
    void OnAppQuit() override {
        InInstance().Reset();
        QuitFlag() = true;
    }
    virtual void LoadPrefab() {}

private:
    // Set by the quit step and never cleared within the process.
    static bool& QuitFlag() {
        static bool quit = (eng::ProcessStatics::Register([] { QuitFlag() = false; }), false);
        return quit;
    }
};
