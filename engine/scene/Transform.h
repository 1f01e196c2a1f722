#pragma once
// Position, rotation and scale of an object, local to its parent, and the object hierarchy.
// World frame: x right, y up, z forward (left-handed); Euler angles in degrees, read back in [0, 360).
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class Space { World, Self };

class Transform final : public Component {
public:
    Vector3 Position() const;
    void Position(const Vector3& position);
    Vector3 LocalPosition() const { return localPosition_; }
    void LocalPosition(const Vector3& position);

    Quaternion Rotation() const;
    void Rotation(const Quaternion& rotation);
    Quaternion LocalRotation() const { return localRotation_; }
    void LocalRotation(const Quaternion& rotation);

    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void EulerAngles(const Vector3& degrees) { Rotation(Quaternion::Euler(degrees)); }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void LocalEulerAngles(const Vector3& degrees) { LocalRotation(Quaternion::Euler(degrees)); }

    Vector3 LocalScale() const { return localScale_; }
    void LocalScale(const Vector3& scale);
    // The world scale, as the product of the scales up the hierarchy.
    Vector3 LossyScale() const;

    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    // Turns the object so that its forward axis points along `direction`.
    void Forward(const Vector3& direction) { Rotation(Quaternion::LookRotation(direction)); }

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up()) {
        LookAt(target.Position(), worldUp);
    }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return Quaternion::Inverse(Rotation()) * world;
    }
    Vector3 TransformVector(const Vector3& local) const;

    // Hierarchy.
    Transform* Parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    std::size_t ChildCount() const { return children_.size(); }
    Transform& GetChild(std::size_t index) const { return *children_.at(index); }
    const std::vector<Transform*>& Children() const { return children_; }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    // The names from the root down to this one, separated by '/': the path that content references and
    // scripted clicks name an object by.
    std::string PathFromRoot() const;
    bool IsChildOf(const Transform& ancestor) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Grows whenever the world pose of this transform changes (colliders follow it).
    std::uint64_t PoseVersion() const;
    // Grows whenever any transform's world pose changes, so that a scan of many transforms can be skipped
    // while nothing has moved.
    static std::uint64_t AnyPoseVersion() { return anyVersion_; }

private:
    friend class GameObject;
    friend class World;
    void MarkDirty();
    void UpdateWorld() const;
    void Unlink();
    void Link(Transform* parent, std::size_t index);

    Vector3 localPosition_ = Vector3::Zero();
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::One();
    Transform* parent_ = nullptr; // hierarchy links are the engine's own, kept valid by it
    std::vector<Transform*> children_;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_;
    mutable bool dirty_ = true;
    std::uint64_t version_ = 1;
    static inline std::uint64_t anyVersion_ = 1;
};

} // namespace eng
