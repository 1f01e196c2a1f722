#include "engine/scene/World.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace eng {
namespace {

std::string_view TypeNameOfObject(const Object& o) {
    return o.Type() ? o.Type()->Name() : std::string_view("Component");
}

// Remaps references of a copied tree to the copy.
class CopyRemap final : public CloneContext {
public:
    std::unordered_map<const Object*, Object*> map;
    Object* Remap(Object* object) override {
        auto it = map.find(object);
        return it == map.end() ? object : it->second;
    }
};

// Pre-order list of a tree's objects (parents before children).
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children())
        CollectTree(child->GetGameObject(), out);
}

} // namespace

World::World() : types_(&TypeRegistry::Default()) {
    scenes_.push_back(std::unique_ptr<Scene>(new Scene("DontDestroyOnLoad", Scene::Kind::DontDestroyOnLoad)));
    dontDestroy_ = scenes_.back().get();
    scenes_.push_back(std::unique_ptr<Scene>(new Scene("Templates", Scene::Kind::Templates)));
    templates_ = scenes_.back().get();
    if (!current_)
        current_ = this;
}

World::~World() {
    ClearEverything();
    systems_.clear();
    if (current_ == this)
        current_ = nullptr;
}

World& World::Current() {
    if (!current_)
        throw std::logic_error("no world is current");
    return *current_;
}

// ---- frame ----------------------------------------------------------------------------------------

void World::Tick(double realDelta) {
    clock_.Advance(realDelta);
    input_.Sample(clock_.UnscaledDeltaTime());
    RunPhase(FramePhase::Input);
    RunPhase(FramePhase::Physics);
    RunStarts();
    RunUpdates(false);
    routines_.ResumeReady();
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Animation);
    RunUpdates(true);
    RunPhase(FramePhase::Camera);
    RunPhase(FramePhase::Ui);
    RunPhase(FramePhase::Gui);
    RunPhase(FramePhase::EndOfFrame);
    ProcessPendingDestroys();
    FreeGraveyard();
}

void World::RunPhase(FramePhase phase) {
    auto& list = phases_[static_cast<std::size_t>(phase)];
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->RunPhase(phase);
}

void World::ReportException(const Behaviour& b, std::string_view step, const char* what) {
    if (what)
        Log::Error("Exception in {}.{} on '{}': {}", TypeNameOfObject(b), step, b.Name(), what);
    else
        Log::Error("Exception in {}.{} on '{}'", TypeNameOfObject(b), step, b.Name());
}

void World::Invoke(Behaviour& b, void (Behaviour::*step)(), std::string_view stepName) {
    Guarded(b, stepName, [&] { (b.*step)(); });
}

void World::RunStarts() {
    // A start step may enable further behaviours; they start in this frame too.
    for (int round = 0; round < 64 && !pendingStarts_.empty(); ++round) {
        startBatch_.swap(pendingStarts_);
        for (const Ref<Behaviour>& ref : startBatch_) {
            Behaviour* b = ref.Get();
            if (!b)
                continue;
            b->startQueued_ = false;
            if (b->started_ || !b->notified_)
                continue;
            b->started_ = true;
            Invoke(*b, &Behaviour::Start, "Start");
            if (ref && b->notified_) {
                Notify(*b, true); // joins the per-frame lists now that it has started
            }
        }
        startBatch_.clear();
    }
}

void World::RunUpdates(bool late) {
    auto& list = late ? lateUpdates_ : updates_;
    bool& holes = late ? lateUpdatesHaveHoles_ : updatesHaveHoles_;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Behaviour* b = list[i])
            Invoke(*b, late ? &Behaviour::LateUpdate : &Behaviour::Update, late ? "LateUpdate" : "Update");
    if (holes) {
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i)
            (late ? list[i]->lateUpdateIndex_ : list[i]->updateIndex_) = static_cast<int>(i);
        holes = false;
    }
}

std::size_t World::UpdateCount() const {
    return static_cast<std::size_t>(
        std::count_if(updates_.begin(), updates_.end(), [](auto* b) { return b; }));
}

// ---- activation -----------------------------------------------------------------------------------

void World::Notify(Behaviour& b, bool enable) {
    if (enable) {
        const bool first = !b.notified_;
        b.notified_ = true;
        if (!b.started_) {
            if (!b.startQueued_) {
                b.startQueued_ = true;
                pendingStarts_.push_back(Ref<Behaviour>(b));
            }
        } else {
            const TypeInfo* t = b.Type();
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

void World::Reconcile(Component& c) {
    if (c.destroying_)
        return;
    GameObject& go = *c.owner_;
    if (!go.scene_ || !go.scene_->IsLive() || go.scene_->building_)
        return;
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!go.activeInHierarchy_) {
        if (b) {
            routines_.StopAll(b->Handle());
            if (b->notified_)
                Notify(*b, false);
        }
        return;
    }
    if (!c.created_) {
        c.created_ = true;
        if (b)
            Invoke(*b, &Behaviour::OnCreated, "OnCreated");
    }
    if (!b || b->destroying_)
        return;
    const bool want = go.activeInHierarchy_ && b->enabled_;
    if (want != b->notified_)
        Notify(*b, want);
}

void World::ReconcileSubtree(GameObject& root) {
    if (!root.scene_ || !root.scene_->IsLive() || root.scene_->building_)
        return;
    // Callbacks may change the tree; the walk runs over the components it had, checking each one's
    // current state before every call.
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    std::vector<Ref<Component>> order;
    for (GameObject* go : tree)
        for (const auto& c : go->components_)
            order.emplace_back(c.get());
    for (const Ref<Component>& ref : order)
        if (Component* c = ref.Get())
            Reconcile(*c);
}

void World::RecomputeActive(GameObject& root) {
    bool changed = false;
    auto compute = [&](auto& self, GameObject& go) -> void {
        const Transform* parent = go.transform_->Parent();
        const bool live = go.scene_ && go.scene_->IsLive();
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

void World::AddRoot(GameObject& object, Scene& scene, std::size_t index) {
    auto& roots = scene.roots_;
    roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(std::min(index, roots.size())), &object);
    object.scene_ = &scene;
}

void World::RemoveRoot(GameObject& object) {
    if (!object.scene_)
        return;
    auto& roots = object.scene_->roots_;
    if (auto it = std::find(roots.begin(), roots.end(), &object); it != roots.end())
        roots.erase(it);
}

// ---- scenes ---------------------------------------------------------------------------------------

Scene& World::CreateScene(std::string name) {
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), Scene::Kind::Regular)));
    Scene& s = *scenes_.back();
    if (!activeScene_)
        activeScene_ = &s;
    return s;
}

Scene& World::BeginSceneBuild(std::string name) {
    Scene& s = CreateScene(std::move(name));
    s.building_ = true;
    activeScene_ = &s;
    return s;
}

// The scene's roots as references: the calls made while walking them may add, move or destroy roots.
static std::vector<Ref<GameObject>> RootsOf(const Scene& scene) {
    return {scene.RootObjects().begin(), scene.RootObjects().end()};
}

void World::FinishSceneBuild(Scene& scene) {
    scene.building_ = false;
    // Objects were flagged active while the scene was built; the walk runs every creation step now.
    for (const Ref<GameObject>& r : RootsOf(scene))
        if (GameObject* go = r.Get())
            ReconcileSubtree(*go);
}

void World::DestroyRoots(Scene& scene) {
    for (const Ref<GameObject>& r : RootsOf(scene))
        if (GameObject* go = r.Get())
            DestroyObjectNow(*go);
}

void World::UnloadScene(Scene& scene) {
    if (scene.kind_ != Scene::Kind::Regular)
        return;
    DestroyRoots(scene);
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end())
        return;
    std::unique_ptr<Scene> gone = std::move(*it);
    scenes_.erase(it);
    if (activeScene_ == gone.get()) {
        activeScene_ = nullptr;
        for (const auto& s : scenes_)
            if (s->kind_ == Scene::Kind::Regular)
                activeScene_ = s.get();
    }
    // Objects made by destruction steps while the scene went away move to the active scene.
    for (GameObject* go : std::vector<GameObject*>(gone->roots_)) {
        Scene& target = activeScene_ ? *activeScene_ : CreateScene("Untitled");
        AddRoot(*go, target, static_cast<std::size_t>(-1));
        SetSceneOfTree(*go, &target);
    }
}

void World::UnloadRegularScenes() {
    std::vector<Scene*> regular;
    for (const auto& s : scenes_)
        if (s->kind_ == Scene::Kind::Regular)
            regular.push_back(s.get());
    for (Scene* s : regular)
        UnloadScene(*s);
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s->kind_ == Scene::Kind::Regular && s->name_ == name)
            return s.get();
    return nullptr;
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_)
        if (s->kind_ == Scene::Kind::Regular)
            out.push_back(s.get());
    return out;
}

// ---- objects --------------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, Scene* scene) {
    if (!scene)
        scene = activeScene_ ? activeScene_ : &CreateScene("Untitled");
    auto made = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& go = *made;
    go.worldIndex_ = objects_.size();
    objects_.push_back(std::move(made));
    AddRoot(go, *scene, static_cast<std::size_t>(-1));
    go.activeInHierarchy_ = scene->IsLive();
    return go;
}

GameObject& World::CreateTemplateObject(std::string name) {
    return CreateObject(std::move(name), templates_);
}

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
            RemoveRoot(dst);
            dst.transform_->Link(dstParent, dstParent->children_.size());
        }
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
            made.release();
            if (auto* sb = dynamic_cast<const Behaviour*>(c.get()))
                static_cast<Behaviour*>(mc)->enabled_ = sb->enabled_;
            mc->owner_ = &dst;
            dst.components_.push_back(std::unique_ptr<Component>(mc));
            remap.map[c.get()] = mc;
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
        root.transform_->SetPositionAndRotation(st.Position(), st.Rotation());
    }

    for (auto [src, dst] : pairs) {
        const TypeInfo& type = *src->Type();
        const void* s = type.Self(*src);
        void* d = type.Self(*dst);
        for (const auto& f : type.Fields())
            if (f->Kind() != FieldKind::State)
                f->Clone(s, d, remap);
    }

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

Object& World::AdoptAsset(std::unique_ptr<Object> asset) {
    assets_.push_back(std::move(asset));
    return *assets_.back();
}

GameObject* World::FindObjectByName(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachLiveObject([&](GameObject& go) {
        if (go.activeInHierarchy_ && go.Name() == name) {
            found = &go;
            return false;
        }
        return true;
    });
    return found;
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform_->Root().GetGameObject();
    if (!root.scene_ || root.scene_ == dontDestroy_ || !root.scene_->IsLive() || root.destroying_)
        return;
    RemoveRoot(root);
    AddRoot(root, *dontDestroy_, static_cast<std::size_t>(-1));
    SetSceneOfTree(root, dontDestroy_);
}

// ---- destruction ----------------------------------------------------------------------------------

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
    pendingDestroys_.emplace_back(object);
}

void World::DestroyImmediate(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        DestroyObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        DestroyComponentNow(*c);
    } else {
        auto it =
            std::find_if(assets_.begin(), assets_.end(), [&](const auto& a) { return a.get() == &object; });
        if (it != assets_.end()) {
            (*it)->ReleaseHandle();
            graveyard_.push_back(std::move(*it));
            assets_.erase(it);
        }
    }
}

void World::ProcessPendingDestroys() {
    for (int round = 0; round < 64 && !pendingDestroys_.empty(); ++round) {
        destroyBatch_.swap(pendingDestroys_);
        for (const Ref<Object>& ref : destroyBatch_)
            if (Object* o = ref.Get())
                DestroyImmediate(*o);
        destroyBatch_.clear();
    }
}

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
        if (c.destroying_)
            return;
        c.destroying_ = true;
        if (c.created_)
            Invoke(*b, &Behaviour::OnDestroyed, "OnDestroyed");
    }
    c.destroying_ = true;
    auto it = std::find_if(go.components_.begin(), go.components_.end(),
                           [&](const auto& p) { return p.get() == &c; });
    if (it == go.components_.end())
        return;
    c.ReleaseHandle();
    graveyard_.push_back(std::move(*it));
    go.components_.erase(it);
}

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
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* go : tree)
        Bury(*go);
}

void World::Bury(GameObject& go) {
    for (const auto& c : go.components_) {
        c->destroying_ = true;
        c->ReleaseHandle();
    }
    go.ReleaseHandle();
    const std::size_t i = go.worldIndex_;
    if (i < objects_.size() && objects_[i].get() == &go) {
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
        std::vector<std::unique_ptr<Object>> batch;
        batch.swap(graveyard_);
        batch.clear();
    }
}

// ---- application ----------------------------------------------------------------------------------

std::vector<Ref<Behaviour>> World::CreatedBehaviours() const {
    std::vector<Ref<Behaviour>> out;
    ForEachLiveObject([&](GameObject& go) {
        if (go.activeInHierarchy_)
            for (const auto& c : go.components_)
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->created_)
                    out.emplace_back(b);
        return true;
    });
    return out;
}

template <class F>
void World::SendToCreated(std::string_view step, bool enabledOnly, F&& f) {
    // An object that went inactive or began its destruction during the dispatch gets no further call.
    for (const auto& r : CreatedBehaviours()) {
        Behaviour* b = r.Get();
        if (!b || b->destroying_ || !b->owner_->activeInHierarchy_ || (enabledOnly && !b->notified_))
            continue;
        Guarded(*b, step, [&] { f(*b); });
    }
}

void World::Quit() {
    if (quit_)
        return;
    quit_ = true;
    SendToCreated("OnAppQuit", false, [](Behaviour& b) { b.OnAppQuit(); });
    ClearEverything();
}

void World::SendAppPause(bool paused) {
    SendToCreated("OnAppPause", false, [&](Behaviour& b) { b.OnAppPause(paused); });
}

void World::SendAppFocus(bool focused) {
    SendToCreated("OnAppFocus", false, [&](Behaviour& b) { b.OnAppFocus(focused); });
}

void World::SendGui() {
    SendToCreated("OnGui", true, [](Behaviour& b) { b.OnGui(); });
}

void World::ClearEverything() {
    if (clearing_)
        return;
    clearing_ = true;
    for (auto& e : systems_)
        e.system->OnWorldClearing();
    UnloadRegularScenes();
    DestroyRoots(*dontDestroy_);
    DestroyRoots(*templates_);
    // Objects made by destruction steps during teardown go too, without further steps.
    while (!objects_.empty()) {
        GameObject& go = *objects_.back();
        go.destroying_ = true;
        Bury(go);
    }
    for (auto& a : assets_) {
        a->ReleaseHandle();
        graveyard_.push_back(std::move(a));
    }
    assets_.clear();
    routines_.Clear();
    pendingStarts_.clear();
    pendingDestroys_.clear();
    updates_.clear();
    lateUpdates_.clear();
    FreeGraveyard();
    clearing_ = false;
}

} // namespace eng
