#pragma once
// Base of the kit's service and table managers: Instance() finds the manager or makes it (on an object
// named after the type), later copies destroy their own object at once, and once the application quit
// or the registered manager was destroyed, Instance() hands out nothing for the rest of the process.
#include "engine/core/Log.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/TypeName.h"
#include "engine/scene/World.h"

#include <atomic>
#include <mutex>

namespace OmbrixKit {

template <class T>
class SceneSingleton : public eng::Behaviour {
public:
    // Whether the registered copy's object is marked to survive scene loads.
    bool _dontDestroyOnLoad = true;

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("_dontDestroyOnLoad", &SceneSingleton::_dontDestroyOnLoad)};
    }

    static T* Instance() {
        Statics& s = S();
        if (s.appIsClosing)
            return nullptr;
        // Re-entrant: making the manager runs its creation hook, which may ask for Instance() again.
        std::lock_guard<std::recursive_mutex> lock(s.syncobj);
        if (!s.instance.IsSet()) {
            eng::World& world = eng::World::Current();
            const std::vector<T*> all = world.FindObjectsOfType<T>();
            if (!all.empty()) {
                s.instance = eng::Ref<T>(all.front());
                if (all.size() > 1)
                    eng::Log::Error("There is more than one " + std::string(eng::ShortTypeNameOf<T>()) +
                                    " in the scene.");
            }
            if (!s.instance) {
                const std::string& name = eng::TypeNameOf<T>();
                eng::GameObject* holder = world.FindObjectByName(name);
                if (!holder)
                    holder = &world.CreateObject(name);
                T& added = holder->AddComponent<T>();
                s.instance = eng::Ref<T>(added);
            }
        }
        return s.instance.Get();
    }

protected:
    SceneSingleton() = default;

    // The set-up hook of the first copy.
    virtual void OnSingletonAwake() {}
    void OnAppQuit() override { S().appIsClosing = true; }

private:
    struct Statics {
        eng::Ref<T> instance;
        std::recursive_mutex syncobj;
        std::atomic<bool> appIsClosing{false};
    };
    static Statics& S() {
        static Statics s = (eng::ProcessStatics::Register([] {
                                S().instance.Reset();
                                S().appIsClosing = false;
                            }),
                            Statics{});
        return s;
    }

    void OnCreated() final {
        Statics& s = S();
        T* self = dynamic_cast<T*>(this);
        if (!s.instance.IsSet()) {
            s.instance = eng::Ref<T>(self);
            if (!GetTransform().Parent() && _dontDestroyOnLoad)
                GetWorld().DontDestroyOnLoad(GetGameObject());
            OnSingletonAwake();
        } else if (s.instance.Get() != self) {
            GetWorld().DestroyImmediate(GetGameObject());
        }
    }
    void OnDestroyed() final {
        Statics& s = S();
        if (s.instance && s.instance.Get() == dynamic_cast<T*>(this)) {
            s.instance.Reset();
            s.appIsClosing = true;
        }
    }
};

} // namespace OmbrixKit
