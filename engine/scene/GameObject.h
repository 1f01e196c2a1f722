#pragma once
// An object of a scene: a name, a tag, a layer, its own active flag, a transform and components.
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Scene;
class World;

class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new root object in the current world's active scene.
    static Ref<GameObject> Create(std::string name);
    // A new root object that carries the given components from the start (their creation steps run
    // inside this call, in order).
    template <class... T>
    static Ref<GameObject> CreateWith(std::string name);
    // The first active object with exactly this name in the loaded scenes.
    static Ref<GameObject> Find(std::string_view name);

    Transform& GetTransform() const { return *transform_; }
    World& GetWorld() const { return *world_; }
    Scene* GetScene() const { return scene_; }
    // Objects of templates are never active and never run a lifecycle step.
    bool IsTemplate() const;

    // Runs the component's creation step (and OnEnable) inside the call when the object is active.
    template <class T>
    T& AddComponent();
    Component& AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // The same without a list: `f(T&)` for each in order until it returns false (then false).
    template <class T, class F>
    bool VisitComponents(F&& f) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    void SetActive(bool active);
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }

    const std::string& Tag() const { return tag_; }
    void Tag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void Layer(int layer) { layer_ = layer; }

    // True from the moment its destruction began.
    bool IsDestroying() const { return destroying_; }
    // True once a destroy of the object or of one of its parents was requested, while it still exists
    // until the end of the frame; such an object counts as absent to game rules.
    bool IsDestroyRequested() const;

private:
    friend class World;
    friend class Transform;
    GameObject(World& world, std::string name);
    Component& Attach(std::unique_ptr<Component> component);
    // Depth first, this object first; `f` returns false to stop.
    template <class T, class F>
    bool VisitSubtree(bool includeInactive, F&& f) const;

    World* world_;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr; // components_[0]
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool pendingDestroy_ = false;
    std::size_t worldIndex_ = 0;
};

template <class T>
T& GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
    static_assert(!std::is_same_v<T, Transform>, "every object has exactly one Transform");
    auto made = std::make_unique<T>();
    made->SetType(&TypeInfo::Of<T>());
    return static_cast<T&>(Attach(std::move(made)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->IsDestroying())
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
    return nullptr;
}

template <class T, class F>
bool GameObject::VisitComponents(F&& f) const {
    for (const auto& c : components_)
        if (!c->IsDestroying())
            if (auto* t = dynamic_cast<T*>(c.get()))
                if (!f(*t))
                    return false;
    return true;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    VisitComponents<T>([&out](T& t) {
        out.push_back(&t);
        return true;
    });
    return out;
}

template <class T, class F>
bool GameObject::VisitSubtree(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy_)
        return true;
    if (!VisitComponents<T>(f))
        return false;
    for (Transform* child : transform_->Children())
        if (!child->GetGameObject().VisitSubtree<T>(includeInactive, f))
            return false;
    return true;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitSubtree<T>(includeInactive, [&](T& t) {
        found = &t;
        return false;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitSubtree<T>(includeInactive, [&](T& t) {
        out.push_back(&t);
        return true;
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->Parent())
        if (T* found = t->GetGameObject().GetComponent<T>())
            return found;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

} // namespace eng
