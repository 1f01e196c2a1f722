#pragma once
// A plain-object singleton made on first use. Clear() forgets it; the next Instance() makes a new one.
// Holders of the old object keep it alive, so a cleared object is never freed under them.
#include "engine/core/ProcessStatics.h"

#include <memory>

template <class T>
class Singleton {
public:
    Singleton() = default;
    virtual ~Singleton() = default;

    static std::shared_ptr<T> Instance() {
        if (!InInstance())
            InInstance() = std::make_shared<T>();
        return InInstance();
    }
    static bool IsValid() { return InInstance() != nullptr; }
    virtual void Clear() { InInstance().reset(); }

protected:
    static std::shared_ptr<T>& InInstance() {
        static std::shared_ptr<T> slot =
            (eng::ProcessStatics::Register([] { InInstance().reset(); }), nullptr);
        return slot;
    }
};
