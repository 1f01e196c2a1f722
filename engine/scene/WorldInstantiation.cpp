// New objects and copies of objects (templates) with their references remapped into the copy.
#include "engine/scene/World.h"

#include "engine/core/Log.h"
#include "engine/scene/WorldTree.h"

#include <unordered_map>

namespace eng {
namespace {

// Remaps references of a copied tree to the copy.
class CopyRemap final : public CloneContext {
public:
    std::unordered_map<const Object*, Object*> map;
    // An object outside the copied tree is not in the map and is returned unchanged, so the copy
    // goes on sharing it with the original.
    Object* Remap(Object* object) override {
        auto it = map.find(object);
        return it == map.end() ? object : it->second;
    }
};

} // namespace

using detail::TypeNameOfObject;

GameObject& World::CreateObject(std::string name, Scene* scene) {
    // If no scene is active, CreateScene also makes the new one active, so later calls reuse it.
    if (!scene)
        scene = activeScene_ ? activeScene_ : &CreateScene("Untitled");
    auto made = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& go = *made;
    // The index must match the slot in objects_; Bury relies on it to find the object.
    go.worldIndex_ = objects_.size();
    objects_.push_back(std::move(made));
    AddRoot(go, *scene, static_cast<std::size_t>(-1));
    go.activeInHierarchy_ = scene->IsLive();
    return go;
}

GameObject& World::CreateTemplateObject(std::string name) {
    return CreateObject(std::move(name), templates_);
}

// CopyTree returns the root switched off, so the original's own active flag is applied last, once
// the copy is complete and in place.
GameObject& World::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    GameObject& copy = CopyTree(original, nullptr, parent, worldPositionStays);
    copy.SetActive(original.activeSelf_);
    return copy;
}

GameObject& World::InstantiateInto(const GameObject& original, Scene& scene, Transform* parent) {
    GameObject& copy = CopyTree(original, &scene, parent, false);
    copy.SetActive(original.activeSelf_);
    return copy;
}

GameObject& World::Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    // The pose is set before the copy comes to life, so its creation steps see it in place.
    GameObject& copy = CopyTree(original, nullptr, parent, false);
    copy.transform_->SetPositionAndRotation(position, rotation);
    copy.SetActive(original.activeSelf_);
    return copy;
}

// Works in three passes: build the objects and components, clone the fields, then link the root
// under its parent. The scene is the one given, else the parent's, else the active one.
GameObject& World::CopyTree(const GameObject& original, Scene* into, Transform* parent,
                            bool worldPositionStays) {
    Scene* scene = into ? into : parent ? parent->GetGameObject().GetScene() : nullptr;
    if (!scene)
        scene = activeScene_ ? activeScene_ : &CreateScene("Untitled");
    CopyRemap remap;
    std::vector<std::pair<const Component*, Component*>> pairs;

    // The copy is built with its root switched off, so that no lifecycle step runs before it is whole.
    auto copyTree = [&](auto& self, const GameObject& src, Transform* dstParent) -> GameObject& {
        GameObject& dst = CreateObject(src.Name(), scene);
        if (dstParent) {
            // CreateObject lists each new object as a scene root, so a child must leave that list
            // before it is linked.
            RemoveRoot(dst);
            dst.transform_->Link(dstParent, dstParent->children_.size());
        }
        // Only the root is forced off; children keep their own flag and follow the root when it is
        // switched on.
        dst.activeSelf_ = dstParent ? src.activeSelf_ : false;
        dst.activeInHierarchy_ = false;
        dst.tag_ = src.tag_;
        dst.layer_ = src.layer_;
        const Transform& st = *src.transform_;
        dst.transform_->SetLocalPositionAndRotation(st.localPosition_, st.localRotation_);
        dst.transform_->LocalScale(st.localScale_);
        remap.map[&src] = &dst;
        remap.map[src.transform_] = dst.transform_;
        for (const auto& c : src.components_) {
            // The new object already has its own transform, and a component under destruction is
            // not carried over.
            if (c.get() == src.transform_ || c->destroying_)
                continue;
            const TypeInfo* type = c->Type();
            std::unique_ptr<Object> made = type ? type->Create() : nullptr;
            auto* mc = dynamic_cast<Component*>(made.get());
            if (!mc) {
                Log::Error("Instantiate: the component {} of '{}' cannot be copied", TypeNameOfObject(*c),
                           src.Name());
                continue;
            }
            // Released only after the cast succeeded; on the failure path above, made still owns
            // the object and frees it.
            made.release();
            if (auto* sb = dynamic_cast<const Behaviour*>(c.get()))
                static_cast<Behaviour*>(mc)->enabled_ = sb->enabled_;
            mc->owner_ = &dst;
            dst.components_.push_back(std::unique_ptr<Component>(mc));
            remap.map[c.get()] = mc;
            // Fields are not cloned yet: a reference may point to an object that comes later in
            // the walk and is not in the map.
            pairs.emplace_back(c.get(), mc);
        }
        for (Transform* child : st.Children())
            self(self, child->GetGameObject(), dst.transform_);
        return dst;
    };
    GameObject& root = copyTree(copyTree, original, nullptr);
    if (!parent) {
        // A copy at the top of its scene stands where the original does.
        const Transform& st = *original.transform_;
        // This replaces the copied local pose with the world pose. An original at local (1,0,0)
        // under an unrotated, unscaled parent at (5,0,0) gives a copy at (6,0,0).
        root.transform_->SetPositionAndRotation(st.Position(), st.Rotation());
    }

    // The map now covers the whole tree, so references inside it lead to the copy. State fields
    // are skipped and keep the value the new component was made with. The type is never null here,
    // because components without one did not get into pairs.
    for (auto [src, dst] : pairs) {
        const TypeInfo& type = *src->Type();
        const void* s = type.Self(*src);
        void* d = type.Self(*dst);
        for (const auto& f : type.Fields())
            if (f->Kind() != FieldKind::State)
                f->Clone(s, d, remap);
    }

    // Without worldPositionStays the copied local pose is kept, so the copy stands to its new
    // parent as the original stands to its own.
    if (parent) {
        RemoveRoot(root);
        root.transform_->Link(parent, parent->children_.size());
        SetSceneOfTree(root, scene);
        root.transform_->MarkDirty();
        if (worldPositionStays) {
            const Transform& st = *original.transform_;
            root.transform_->SetPositionAndRotation(st.Position(), st.Rotation());
        }
    }
    return root;
}

} // namespace eng
