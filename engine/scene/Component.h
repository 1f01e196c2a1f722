#pragma once
// Base of everything attached to a GameObject. The object owns its components; a component reaches
// its object and transform for the duration of a call.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *owner_; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    // A component has its object's name and tag.
    const std::string& Name() const override;
    void Name(std::string name) override;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // True once the creation step has run.
    bool IsCreated() const { return created_; }
    // True from the moment its destruction began.
    bool IsDestroying() const { return destroying_; }
    // True once a destroy of the component or of its object (or a parent) was requested; it still
    // exists and runs until the end of the frame.
    bool IsDestroyRequested() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr; // the owning object always outlives its components
    bool created_ = false;
    bool destroying_ = false;
    bool pendingDestroy_ = false;
};

} // namespace eng
