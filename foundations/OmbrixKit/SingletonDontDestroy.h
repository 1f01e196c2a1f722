#pragma once
// A component singleton whose Instance is a plain static field: no search and no creation. The first
// copy registers itself (and survives scene loads when it sits at the root and m_DontDestroyOnLoad is
// set); later copies destroy their own object at once.
#include "engine/scene/World.h"

namespace OmbrixKit {

template <class T>
class SingletonDontDestroy : public eng::Behaviour {
public:
    static inline eng::Ref<T> Instance;

    bool m_DontDestroyOnLoad = true;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("m_DontDestroyOnLoad", &SingletonDontDestroy::m_DontDestroyOnLoad)};
    }

protected:
    SingletonDontDestroy() = default;
    virtual void OnSingletonAwake() {}

private:
    void OnCreated() final {
        T* self = dynamic_cast<T*>(this);
        if (!Instance) {
            Instance = eng::Ref<T>(self);
            if (!GetTransform().Parent() && m_DontDestroyOnLoad)
                GetWorld().DontDestroyOnLoad(GetGameObject());
            OnSingletonAwake();
        } else if (Instance.Get() != self) {
            GetWorld().DestroyImmediate(GetGameObject());
        }
    }
    void OnDestroyed() final {
        if (Instance && Instance.Get() == dynamic_cast<T*>(this))
            Instance.Reset();
    }
};

} // namespace OmbrixKit
