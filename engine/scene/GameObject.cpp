/*
 * Builds scene objects and attaches components to them. Both ways of adding a component end in
 * Attach, which sets the owner, stores the component and lets the world reconcile it; activity
 * changes are likewise passed on to the world.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/World.h"

namespace eng {

GameObject::GameObject(World& world, std::string name) : world_(&world) {
    Object::Name(std::move(name));
    // The transform is wired up by hand instead of through Attach, so created_ and the type are
    // set here. Being pushed first makes it components_[0].
    auto t = std::make_unique<Transform>();
    t->owner_ = this;
    t->created_ = true;
    t->SetType(&TypeInfo::Of<Transform>());
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

Ref<GameObject> GameObject::Create(std::string name) {
    return Ref<GameObject>(World::Current().CreateObject(std::move(name)));
}

Ref<GameObject> GameObject::Find(std::string_view name) {
    return Ref<GameObject>(World::Current().FindObjectByName(name));
}

bool GameObject::IsTemplate() const {
    return scene_ && scene_->GetKind() == Scene::Kind::Templates;
}

Component& GameObject::AddComponent(const TypeInfo& type) {
    std::unique_ptr<Object> made = type.Create();
    auto* c = dynamic_cast<Component*>(made.get());
    if (!c || dynamic_cast<Transform*>(c))
        throw std::logic_error("AddComponent needs a creatable component type other than Transform: " +
                               type.FullName());
    // Ownership moves from the Object pointer to a Component pointer only after the checks; until
    // then made frees the instance if the throw is taken.
    made.release();
    return Attach(std::unique_ptr<Component>(c));
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    // Comes after the owner is set and the component is listed, so lifecycle code run from here
    // can reach its object and find the component.
    world_->Reconcile(c);
    return c;
}

bool GameObject::IsDestroyRequested() const {
    // The walk starts at the object's own transform and ends at the root, so a request on any
    // ancestor counts.
    for (const Transform* t = transform_; t; t = t->Parent()) {
        const GameObject& go = t->GetGameObject();
        if (go.pendingDestroy_ || go.destroying_)
            return true;
    }
    return false;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    world_->RecomputeActive(*this);
}

} // namespace eng
