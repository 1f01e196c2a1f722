// Activation: in-hierarchy states, enable and disable, creation steps, and the roots of scenes.
#include "engine/scene/World.h"

#include "engine/scene/WorldTree.h"

#include <algorithm>

namespace eng {

using detail::CollectTree;

namespace {

// The lists of a walk over a subtree, kept for reuse: every pooled unit taken or given back switches a
// subtree, and a frame should not allocate for it. A callback inside a walk may start another walk,
// which takes the next lists.
struct WalkLists {
    std::vector<GameObject*> tree;
    std::vector<Ref<Component>> order;
};

// Hands out lists like a stack: a nested walk gets the next depth, and the destructor gives it
// back. The lists sit behind pointers, so growing lists_ in a nested walk does not move those an
// outer walk is using.
class WalkListsLease {
public:
    WalkListsLease() {
        if (depth_ == lists_.size())
            lists_.push_back(std::make_unique<WalkLists>());
        lists_[depth_]->tree.clear();
        lists_[depth_]->order.clear();
        ++depth_;
    }
    ~WalkListsLease() {
        --depth_;
        lists_[depth_]->order.clear(); // holds no references between walks
    }
    WalkListsLease(const WalkListsLease&) = delete;
    WalkListsLease& operator=(const WalkListsLease&) = delete;

    WalkLists& operator*() const { return *lists_[depth_ - 1]; }

private:
    static inline thread_local std::vector<std::unique_ptr<WalkLists>> lists_;
    static inline thread_local std::size_t depth_ = 0;
};

} // namespace

// Records the new state and updates the lists before calling the behaviour, so a callback that
// toggles it again finds consistent flags.
void World::Notify(Behaviour& b, bool enable) {
    if (enable) {
        // Enabling a behaviour that is already notified only fills in missing queue or list
        // entries, without a second OnEnable.
        const bool first = !b.notified_;
        b.notified_ = true;
        if (!b.started_) {
            // Toggling before the start step has run must not queue the behaviour twice.
            if (!b.startQueued_) {
                b.startQueued_ = true;
                pendingStarts_.push_back(Ref<Behaviour>(b));
            }
        } else {
            const TypeInfo* t = b.Type();
            // A behaviour without type information is assumed to have an update step.
            if (b.updateIndex_ < 0 && !(t && t->LacksUpdate())) {
                b.updateIndex_ = static_cast<int>(updates_.size());
                updates_.push_back(&b);
            }
            if (b.lateUpdateIndex_ < 0 && !(t && t->LacksLateUpdate())) {
                b.lateUpdateIndex_ = static_cast<int>(lateUpdates_.size());
                lateUpdates_.push_back(&b);
            }
        }
        if (first)
            Invoke(b, &Behaviour::OnEnable, "OnEnable");
        return;
    }
    b.notified_ = false;
    if (b.updateIndex_ >= 0) {
        // Clearing the slot instead of erasing it keeps the other behaviours' stored indices right
        // and does not shift a loop in progress.
        updates_[static_cast<std::size_t>(b.updateIndex_)] = nullptr;
        b.updateIndex_ = -1;
        updatesHaveHoles_ = true;
    }
    if (b.lateUpdateIndex_ >= 0) {
        lateUpdates_[static_cast<std::size_t>(b.lateUpdateIndex_)] = nullptr;
        b.lateUpdateIndex_ = -1;
        lateUpdatesHaveHoles_ = true;
    }
    Invoke(b, &Behaviour::OnDisable, "OnDisable");
}

// Compares the wanted state with what the component was last told and makes only the missing
// calls, so repeating it without a change does nothing more.
void World::Reconcile(Component& c) {
    if (c.destroying_)
        return;
    GameObject& go = *c.owner_;
    if (!go.scene_ || !go.scene_->IsLive() || go.scene_->building_)
        return;
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!go.activeInHierarchy_) {
        if (b) {
            // Routines stop here when the object is inactive, even if the behaviour was already
            // disabled; the enabled_ check below does not stop them.
            routines_.StopAll(b->Handle());
            if (b->notified_)
                Notify(*b, false);
        }
        return;
    }
    if (!c.created_) {
        // Set before the callback, so a walk started inside OnCreated cannot run it again. A
        // disabled behaviour on an active object gets OnCreated too.
        c.created_ = true;
        if (b)
            Invoke(*b, &Behaviour::OnCreated, "OnCreated");
    }
    if (!b || b->destroying_)
        return;
    // Read again because OnCreated may have switched off the object or the behaviour.
    const bool want = go.activeInHierarchy_ && b->enabled_;
    if (want != b->notified_)
        Notify(*b, want);
}

void World::ReconcileSubtree(GameObject& root) {
    if (!root.scene_ || !root.scene_->IsLive() || root.scene_->building_)
        return;
    // Callbacks may change the tree; the walk runs over the components it had, checking each one's
    // current state before every call.
    const WalkListsLease lease;
    WalkLists& lists = *lease;
    CollectTree(root, lists.tree);
    for (GameObject* go : lists.tree)
        for (const auto& c : go->components_)
            lists.order.emplace_back(c.get());
    // Each component gets its creation and enable steps before the next one's turn; one that has
    // gone meanwhile yields null and is skipped.
    for (const Ref<Component>& ref : lists.order)
        if (Component* c = ref.Get())
            Reconcile(*c);
}

// Sets the flags of the whole subtree first and runs callbacks afterwards, so the first callback
// already sees the final states.
void World::RecomputeActive(GameObject& root) {
    bool changed = false;
    auto compute = [&](auto& self, GameObject& go) -> void {
        const Transform* parent = go.transform_->Parent();
        const bool live = go.scene_ && go.scene_->IsLive();
        // A child reads its parent's flag, so parents are computed first; a root depends on its
        // scene being live instead.
        const bool active =
            go.activeSelf_ && !go.destroying_ && (parent ? parent->GetGameObject().activeInHierarchy_ : live);
        if (active != go.activeInHierarchy_) {
            go.activeInHierarchy_ = active;
            changed = true;
        }
        for (Transform* child : go.transform_->Children())
            self(self, child->GetGameObject());
    };
    compute(compute, root);
    if (changed)
        ReconcileSubtree(root);
}

void World::SetSceneOfTree(GameObject& root, Scene* scene) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* go : tree)
        go->scene_ = scene;
}

// Sets the scene of this object only; its descendants need SetSceneOfTree. An index past the end
// appends.
void World::AddRoot(GameObject& object, Scene& scene, std::size_t index) {
    auto& roots = scene.roots_;
    roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(std::min(index, roots.size())), &object);
    object.scene_ = &scene;
}

// Leaves scene_ set, and does nothing for an object that is not among the roots.
void World::RemoveRoot(GameObject& object) {
    if (!object.scene_)
        return;
    auto& roots = object.scene_->roots_;
    if (auto it = std::find(roots.begin(), roots.end(), &object); it != roots.end())
        roots.erase(it);
}

} // namespace eng
