#pragma once
// A collision as OnCollisionEnter/Stay/Exit receive it: the other collider and the points of contact.
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactPoint.h"

#include <vector>

namespace eng {

class GameObject;
class Transform;

class Collision {
public:
    Collision(Collider& other, std::vector<ContactPoint> contacts);

    // These throw MissingReferenceError once the other object is gone.
    Collider& GetCollider() const;
    GameObject& GetGameObject() const;
    Transform& GetTransform() const;

    int ContactCount() const { return static_cast<int>(contacts_.size()); }
    // Throws std::out_of_range for an index outside 0 .. ContactCount() - 1.
    const ContactPoint& GetContact(int index) const;
    const std::vector<ContactPoint>& Contacts() const { return contacts_; }

private:
    friend class ContactTracker; // lends each collision its list of points and takes it back after

    Ref<Collider> other_;
    std::vector<ContactPoint> contacts_;
};

} // namespace eng
