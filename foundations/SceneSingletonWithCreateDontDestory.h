#pragma once
// A scene singleton that makes its object when none is found and keeps it across scene loads. After the
// application quit step IsValid() stays false, while Instance() still finds or makes an object.
#include "engine/core/ProcessStatics.h"
#include "foundations/SceneSingletonSlot.h"

template <class T>
class SceneSingletonWithCreateDontDestory : public eng::Behaviour {
public:
    static T* Instance() {
        bool made = false;
        T* t = SceneSingletonSlot<T>::FindOrMake(made);
        if (made)
            static_cast<SceneSingletonWithCreateDontDestory*>(t)
                ->LoadPrefab(); // protected: call it as the base
        return t;
    }
    static bool IsValid() { return InInstance() && !QuitFlag(); }
    static bool IsQuit() { return QuitFlag(); }

protected:
    SceneSingletonWithCreateDontDestory() = default;
    static eng::Ref<T>& InInstance() { return SceneSingletonSlot<T>::Slot(); }

    void OnCreated() override {
        SceneSingletonSlot<T>::RegisterIfEmpty(*this);
        SceneSingletonSlot<T>::KeepRegistered();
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
