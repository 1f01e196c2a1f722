/*
 * Gives handlers the other collider through a Ref, and the contact points from a list the
 * collision holds itself.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

#include <stdexcept>

namespace eng {

Collision::Collision(Collider& other, std::vector<ContactPoint> contacts)
    : other_(other), contacts_(std::move(contacts)) {}

Collider& Collision::GetCollider() const {
    return *other_;
}
GameObject& Collision::GetGameObject() const {
    return other_->GetGameObject();
}
Transform& Collision::GetTransform() const {
    return other_->GetTransform();
}

const ContactPoint& Collision::GetContact(int index) const {
    // A negative index must be caught before the cast makes it huge. Exit collisions carry no
    // points, so even 0 throws.
    if (index < 0 || index >= ContactCount())
        throw std::out_of_range("Collision::GetContact: no contact " + std::to_string(index));
    return contacts_[static_cast<std::size_t>(index)];
}

} // namespace eng
