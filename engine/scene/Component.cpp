/*
 * Forwards a component's name, tag, transform and world to its owning object, so owner_ must be
 * set before these are called.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"

namespace eng {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}
World& Component::GetWorld() const {
    return owner_->GetWorld();
}
const std::string& Component::Name() const {
    return owner_->Name();
}
void Component::Name(std::string name) {
    owner_->Name(std::move(name));
}
const std::string& Component::Tag() const {
    return owner_->Tag();
}
// Combines the component's own two flags with the object's check, which also covers its parents.
bool Component::IsDestroyRequested() const {
    return pendingDestroy_ || destroying_ || owner_->IsDestroyRequested();
}
bool Component::CompareTag(std::string_view tag) const {
    return owner_->CompareTag(tag);
}

} // namespace eng
