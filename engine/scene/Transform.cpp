/*
 * Keeps each object's local pose as the source of truth and derives its world pose on demand.
 * Setters write local values and call MarkDirty, which flags the subtree and advances the version
 * counters; world getters go through UpdateWorld, which refreshes dirty ancestors first and caches
 * the result. World-space setters convert through the parent's world pose. Hierarchy changes edit
 * the parent's child list or, for an object without a parent, the root list of its scene through
 * World; SetParent then passes scene and active state down the subtree.
 */
#include "engine/scene/Transform.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace eng {
namespace {

// A zero scale gives 0 instead of infinity, so dividing (6, 4, 5) by (2, 0, 1) yields (3, 0, 5).
// The coordinate along a flattened axis is lost.
float SafeInverse(float v) {
    return v == 0.0f ? 0.0f : 1.0f / v;
}
Vector3 DivideScale(const Vector3& v, const Vector3& s) {
    return Vector3{v.x * SafeInverse(s.x), v.y * SafeInverse(s.y), v.z * SafeInverse(s.z)};
}

} // namespace

// Recurses upward until it meets a clean transform. That is enough because a dirty transform's
// descendants are dirty too, so a clean one has clean ancestors.
void Transform::UpdateWorld() const {
    if (!dirty_)
        return;
    if (parent_) {
        parent_->UpdateWorld();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // Scales multiply per axis, so a rotated child of an unevenly scaled parent gets no shear.
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
        // The parent's scale applies first, then its rotation, then its position: under an
        // unrotated parent at x = 10 with scale 2, local x = 1 lands at x = 12.
        worldPosition_ = parent_->worldPosition_ +
                         parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    dirty_ = false;
}

// A dirty transform's descendants are all dirty, so the walk stops at the first dirty one.
void Transform::MarkDirty() {
    // Both counters advance even when a setter stores the value it already had, so a new version
    // means the pose may have changed, not that it did.
    ++anyVersion_;
    ++version_;
    dirty_ = true;
    for (Transform* c : children_)
        if (!c->dirty_)
            c->MarkDirty();
        else
            ++c->version_;
}

std::uint64_t Transform::PoseVersion() const {
    return version_;
}

Vector3 Transform::Position() const {
    UpdateWorld();
    return worldPosition_;
}

// Undoes the steps of UpdateWorld in reverse: with an unrotated parent at x = 10 and scale 2,
// world x = 14 becomes local x = 2.
void Transform::Position(const Vector3& position) {
    if (parent_)
        localPosition_ =
            DivideScale(Quaternion::Inverse(parent_->Rotation()) * (position - parent_->Position()),
                        parent_->LossyScale());
    else
        localPosition_ = position;
    MarkDirty();
}

void Transform::LocalPosition(const Vector3& position) {
    localPosition_ = position;
    MarkDirty();
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::Rotation(const Quaternion& rotation) {
    // World rotation is parent times local, so the parent's inverse has to stand on the left.
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->Rotation()) * rotation : rotation;
    MarkDirty();
}

void Transform::LocalRotation(const Quaternion& rotation) {
    localRotation_ = rotation;
    MarkDirty();
}

void Transform::LocalScale(const Vector3& scale) {
    localScale_ = scale;
    MarkDirty();
}

Vector3 Transform::LossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    Rotation(rotation);
    Position(position);
}

// Writes both fields before marking, so the version moves once; SetPositionAndRotation goes
// through two setters and moves it twice.
void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    localPosition_ = position;
    localRotation_ = rotation;
    MarkDirty();
}

// Self follows the object's rotated axes but ignores its scale, so the distance is in world units.
void Transform::Translate(const Vector3& translation, Space relativeTo) {
    Position(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; multiplying on the left, below,
    // turns about the world's.
    if (relativeTo == Space::Self)
        LocalRotation(localRotation_ * q);
    else
        Rotation(q * Rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self)
        LocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
    else
        Rotation(Quaternion::AngleAxis(degrees, axis) * Rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 d = worldPosition - Position();
    // A target nearer than about 0.00001 units gives no usable direction, so the rotation stays as
    // it is.
    if (d.SqrMagnitude() < 1e-10f)
        return;
    Rotation(Quaternion::LookRotation(d, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    UpdateWorld();
    return DivideScale(Quaternion::Inverse(worldRotation_) * (world - worldPosition_), worldScale_);
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    UpdateWorld();
    return worldRotation_ * Vector3::Scale(worldScale_, local);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

// Descends one name per pass: "a/b" finds child a, then its child b. An empty path returns this
// transform, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* c : t->children_)
            if (c->Name() == part) {
                // The first child of that name wins; if the rest of the path fails below it, later
                // siblings of the same name are not tried.
                next = c;
                break;
            }
        if (!next)
            return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

// The root's own name comes first, so Find called on the root needs the path without that first
// name.
std::string Transform::PathFromRoot() const {
    std::string path(Name());
    for (const Transform* t = parent_; t; t = t->parent_)
        path = std::string(t->Name()) + "/" + path;
    return path;
}

// A transform counts as a child of itself, which is how SetParent also refuses an object as its
// own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor)
            return true;
    return false;
}

std::size_t Transform::GetSiblingIndex() const {
    if (parent_) {
        const auto& list = parent_->children_;
        return static_cast<std::size_t>(std::find(list.begin(), list.end(), this) - list.begin());
    }
    const Scene* scene = GetGameObject().GetScene();
    if (!scene)
        return 0;
    const auto& roots = scene->RootObjects();
    return static_cast<std::size_t>(std::find(roots.begin(), roots.end(), &GetGameObject()) - roots.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (parent_) {
        auto& list = parent_->children_;
        // The index counts positions after removal: moving A to 2 in A, B, C, D gives B, C, A, D.
        // Larger indices are clamped to the end.
        list.erase(std::find(list.begin(), list.end(), this));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), this);
        return;
    }
    GameObject& go = GetGameObject();
    if (Scene* scene = go.GetScene()) {
        GetWorld().RemoveRoot(go);
        GetWorld().AddRoot(go, *scene, index);
    }
}

void Transform::SetAsLastSibling() {
    // Both values lie past the end once this transform is taken out, and the insertion clamps
    // them.
    SetSiblingIndex(parent_ ? parent_->children_.size() : static_cast<std::size_t>(-1));
}

// Leaves the transform in no list; SetParent puts it into its new one straight afterwards.
void Transform::Unlink() {
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::find(list.begin(), list.end(), this));
        parent_ = nullptr;
    } else {
        GetWorld().RemoveRoot(GetGameObject());
    }
}

void Transform::Link(Transform* parent, std::size_t index) {
    parent_ = parent;
    auto& list = parent->children_;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), this);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_)
        return;
    GameObject& go = GetGameObject();
    if (go.IsDestroying())
        return;
    // A cycle would make the walks along parent_, such as Root and UpdateWorld, run forever.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("Cannot make '{}' a child of its own descendant '{}'", Name(), parent->Name());
        return;
    }
    // The world pose depends on the old parent, so it is read before unlinking.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    Scene* scene = go.GetScene();
    Unlink();
    World& world = GetWorld();
    if (parent) {
        Link(parent, parent->children_.size());
        // A child takes its parent's scene; a detached object becomes the last root of the scene
        // it is in.
        scene = parent->GetGameObject().GetScene();
    } else if (scene) {
        world.AddRoot(go, *scene, static_cast<std::size_t>(-1));
    }
    world.SetSceneOfTree(go, scene);
    MarkDirty();
    if (worldPositionStays) {
        if (parent_) {
            localRotation_ = Quaternion::Inverse(parent_->Rotation()) * worldRot;
            localScale_ = DivideScale(worldScale, parent_->LossyScale());
        } else {
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
        // Also marks the subtree dirty again, which covers the rotation and scale written directly
        // above.
        Position(worldPos);
    }
    // Comes last because it may run lifecycle callbacks, which should find the new parent, scene
    // and pose in place.
    world.RecomputeActive(go);
}

} // namespace eng
