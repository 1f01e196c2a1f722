// Scenes: creation, building from content, unloading, lookup, and objects that survive loads.
#include "engine/scene/World.h"

#include <algorithm>

namespace eng {

Scene& World::CreateScene(std::string name) {
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), Scene::Kind::Regular)));
    Scene& s = *scenes_.back();
    if (!activeScene_)
        activeScene_ = &s;
    return s;
}

// Must be followed by FinishSceneBuild, which clears building_ and runs the creation steps. The
// scene becomes active at once, so objects created without a scene go into it.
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

// Destroys the roots first, while the scene is still listed, then removes the scene and picks a
// new active one.
void World::UnloadScene(Scene& scene) {
    if (scene.kind_ != Scene::Kind::Regular)
        return;
    DestroyRoots(scene);
    // Looked up only now, because destruction steps may have changed scenes_ or even unloaded this
    // scene already.
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end())
        return;
    // Keeps the scene alive to the end of the function, since its remaining roots are still read
    // below.
    std::unique_ptr<Scene> gone = std::move(*it);
    scenes_.erase(it);
    if (activeScene_ == gone.get()) {
        // The last regular scene in the list wins: with A, B and C loaded and A active, unloading
        // A makes C active.
        activeScene_ = nullptr;
        for (const auto& s : scenes_)
            if (s->kind_ == Scene::Kind::Regular)
                activeScene_ = s.get();
    }
    // Objects made by destruction steps while the scene went away move to the active scene.
    for (GameObject* go : std::vector<GameObject*>(gone->roots_)) {
        // At most one scene is created here, because CreateScene makes it active and the next turn
        // finds it.
        Scene& target = activeScene_ ? *activeScene_ : CreateScene("Untitled");
        AddRoot(*go, target, static_cast<std::size_t>(-1));
        SetSceneOfTree(*go, &target);
    }
}

void World::UnloadRegularScenes() {
    // The pointers are gathered first, since UnloadScene erases from scenes_. Scenes created by
    // destruction steps are not in this list and stay loaded.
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

// Inactive objects are not found. Returning false ends the walk at the first match.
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

// The whole tree moves, even when a child is passed in. Nothing happens if the root has no scene,
// is already kept or is being destroyed.
void World::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform_->Root().GetGameObject();
    if (!root.scene_ || root.scene_ == dontDestroy_ || !root.scene_->IsLive() || root.destroying_)
        return;
    RemoveRoot(root);
    AddRoot(root, *dontDestroy_, static_cast<std::size_t>(-1));
    SetSceneOfTree(root, dontDestroy_);
}

} // namespace eng
