// Destruction: at the end of the frame or at once, and the freeing of memory when it is safe.
#include "engine/scene/World.h"

#include "engine/core/Log.h"
#include "engine/scene/WorldTree.h"

#include <algorithm>

namespace eng {

using detail::CollectTree;

// Only marks and queues: the object stays usable until ProcessPendingDestroys runs at the end of
// Tick. The pendingDestroy_ flag makes a second call for the same object or component do nothing.
void World::Destroy(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        if (go->destroying_ || go->pendingDestroy_)
            return;
        go->pendingDestroy_ = true;
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("A Transform cannot be destroyed on its own; destroy its object '{}'", c->Name());
            return;
        }
        if (c->destroying_ || c->pendingDestroy_)
            return;
        c->pendingDestroy_ = true;
    }
    // Objects of other kinds carry no such flag and may be queued twice. The queue holds Refs, so
    // an entry whose handle was released in the meantime reads as null and is skipped.
    pendingDestroys_.emplace_back(object);
}

void World::DestroyImmediate(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        DestroyObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        DestroyComponentNow(*c);
    } else {
        // An asset is looked up by address among those the world owns; an object not found there
        // is left alone.
        auto it =
            std::find_if(assets_.begin(), assets_.end(), [&](const auto& a) { return a.get() == &object; });
        if (it != assets_.end()) {
            (*it)->ReleaseHandle();
            // The pointer is moved out before the erase, so erasing the slot frees nothing and the
            // memory lasts until FreeGraveyard.
            graveyard_.push_back(std::move(*it));
            assets_.erase(it);
        }
    }
}

// Destroy calls made by destruction steps land in the emptied pendingDestroys_ while destroyBatch_
// is walked, and the next round takes them. After 64 rounds the rest waits for the next call, so
// steps that keep queueing cannot hang the frame.
void World::ProcessPendingDestroys() {
    for (int round = 0; round < 64 && !pendingDestroys_.empty(); ++round) {
        destroyBatch_.swap(pendingDestroys_);
        for (const Ref<Object>& ref : destroyBatch_)
            if (Object* o = ref.Get())
                DestroyImmediate(*o);
        destroyBatch_.clear();
    }
}

// Runs the closing steps in the order routines, disable, OnDestroyed, and only then takes the
// component out of its owner.
void World::DestroyComponentNow(Component& c) {
    if (c.destroying_)
        return;
    if (dynamic_cast<Transform*>(&c)) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its object '{}'", c.Name());
        return;
    }
    GameObject& go = *c.owner_;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        routines_.StopAll(b->Handle());
        if (b->notified_)
            Notify(*b, false);
        // The disable step can destroy this same component. The nested call has then done all the
        // work, and c is still readable because the graveyard holds it.
        if (c.destroying_)
            return;
        // Set before OnDestroyed runs, so a nested destroy of this component returns at the first
        // check.
        c.destroying_ = true;
        if (c.created_)
            Invoke(*b, &Behaviour::OnDestroyed, "OnDestroyed");
    }
    c.destroying_ = true;
    // Searched only after the steps, which may have added or removed components and so invalidated
    // an earlier iterator.
    auto it = std::find_if(go.components_.begin(), go.components_.end(),
                           [&](const auto& p) { return p.get() == &c; });
    if (it == go.components_.end())
        return;
    c.ReleaseHandle();
    graveyard_.push_back(std::move(*it));
    go.components_.erase(it);
}

// Repeats the destruction steps until a round finds no new object under the root, then detaches
// the root and buries the whole tree. Raw pointers in done stay readable, since nothing is freed
// before FreeGraveyard.
void World::DestroyObjectNow(GameObject& root) {
    if (root.destroying_)
        return;
    std::vector<GameObject*> done;
    // Destruction steps may add objects under the tree; those go with it too.
    for (int round = 0; round < 16; ++round) {
        std::vector<GameObject*> tree;
        CollectTree(root, tree);
        std::vector<Ref<GameObject>> fresh;
        for (GameObject* go : tree)
            if (std::find(done.begin(), done.end(), go) == done.end())
                fresh.emplace_back(go);
        if (fresh.empty())
            break;
        for (const auto& r : fresh) {
            // The whole batch is flagged before any step runs, so a step that destroys one of
            // these objects again returns at once.
            r->destroying_ = true;
            r->activeInHierarchy_ = false;
            done.push_back(r.Get());
        }
        // The steps may destroy components of the tree at once; the walks run over the components
        // there were, so that each remaining one gets its OnDisable and OnDestroyed exactly once.
        std::vector<Ref<Component>> components;
        for (const auto& r : fresh)
            for (const auto& c : r->components_)
                components.emplace_back(c.get());
        // All behaviours of the batch are disabled before the first OnDestroyed of the batch runs.
        for (const Ref<Component>& ref : components)
            if (auto* b = dynamic_cast<Behaviour*>(ref.Get())) {
                routines_.StopAll(b->Handle());
                if (b->notified_)
                    Notify(*b, false);
            }
        for (const Ref<Component>& ref : components) {
            Component* c = ref.Get();
            if (!c || c->destroying_)
                continue;
            c->destroying_ = true;
            if (auto* b = dynamic_cast<Behaviour*>(c); b && c->created_)
                Invoke(*b, &Behaviour::OnDestroyed, "OnDestroyed");
        }
    }
    if (Transform* parent = root.transform_->Parent()) {
        auto& list = parent->children_;
        list.erase(std::find(list.begin(), list.end(), root.transform_));
        root.transform_->parent_ = nullptr;
    } else {
        RemoveRoot(root);
    }
    // Collected afresh, because the steps may have changed the tree since the rounds above.
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* go : tree)
        Bury(*go);
}

// Releases the handles and moves ownership to the graveyard. The slot is filled with the last
// object instead of shifting the rest: with 5 objects and index 1, the object at 4 moves to 1 and
// its worldIndex_ becomes 1.
void World::Bury(GameObject& go) {
    for (const auto& c : go.components_) {
        c->destroying_ = true;
        c->ReleaseHandle();
    }
    go.ReleaseHandle();
    const std::size_t i = go.worldIndex_;
    if (i < objects_.size() && objects_[i].get() == &go) {
        // Ownership is taken first; assigning over a filled slot would delete the object on the
        // spot.
        std::unique_ptr<GameObject> owned = std::move(objects_[i]);
        if (i + 1 != objects_.size()) {
            objects_[i] = std::move(objects_.back());
            objects_[i]->worldIndex_ = i;
        }
        objects_.pop_back();
        graveyard_.push_back(std::move(owned));
    }
}

void World::FreeGraveyard() {
    // Freed only here and at teardown, never under a running call of the object.
    while (!graveyard_.empty()) {
        // The batch is swapped out first, so anything a destructor adds goes into a fresh list and
        // is freed by the next turn of the loop.
        std::vector<std::unique_ptr<Object>> batch;
        batch.swap(graveyard_);
        batch.clear();
    }
}

} // namespace eng
