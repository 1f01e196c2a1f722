#pragma once
// A plain-object singleton that never creates: the first T constructed registers itself. T derives from
// SingletonDontCreate<T>. Clear() empties the slot so that the next T constructed registers.
#include "engine/core/ProcessStatics.h"

template <class T>
class SingletonDontCreate {
public:
    // The slot holds the base part: the T is not whole yet while this constructor runs.
    SingletonDontCreate() {
        if (!InInstance())
            InInstance() = this;
    }
    // The registered object leaves the slot when it ends, so the slot never points at a freed object.
    virtual ~SingletonDontCreate() {
        if (InInstance() == this)
            InInstance() = nullptr;
    }
    SingletonDontCreate(const SingletonDontCreate&) = delete;
    SingletonDontCreate& operator=(const SingletonDontCreate&) = delete;

    static T* Instance() { return static_cast<T*>(InInstance()); }
    static bool IsValid() { return InInstance() != nullptr; }
    virtual void Clear() { InInstance() = nullptr; }

protected:
    static SingletonDontCreate*& InInstance() {
        static SingletonDontCreate* slot =
            (eng::ProcessStatics::Register([] { InInstance() = nullptr; }), nullptr);
        return slot;
    }
};
