#pragma once
// The world: every object and scene, the clocks, input, routines and engine modules, and the frame.
// One world is current at a time; static accessors (Instance searches, Time, Input) read it.
// Its code is split by topic: World.cpp (the world itself and teardown), WorldFrame, WorldActivation,
// WorldScenes, WorldInstantiation, WorldDestruction and WorldApplication.
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WorldSystem.h"
#include "engine/time/Clock.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace eng {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull() { return current_; }
    void MakeCurrent() { current_ = this; }

    Clock& GetClock() { return clock_; }
    InputState& GetInput() { return input_; }
    RoutineScheduler& Routines() { return routines_; }
    TypeRegistry& Types() { return *types_; }
    void Types(TypeRegistry& types) { types_ = &types; }

    // Engine modules, made once on first use: S(World&), with `static constexpr FramePhase Phases[]`.
    template <class S>
    S& System();
    template <class S>
    S* FindSystem() const;

    // One frame, in the engine's fixed order (see docs/ARCHITECTURE.md).
    void Tick(double realDelta);

    // Scenes.
    Scene& CreateScene(std::string name);
    // A scene filled by a loader: its objects run no lifecycle step until FinishSceneBuild.
    Scene& BeginSceneBuild(std::string name);
    void FinishSceneBuild(Scene& scene);
    void UnloadScene(Scene& scene);
    // Unloads every regular scene (objects marked to survive stay).
    void UnloadRegularScenes();
    Scene* ActiveScene() const { return activeScene_; }
    void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
    Scene* FindScene(std::string_view name) const;
    Scene& DontDestroyScene() { return *dontDestroy_; }
    Scene& TemplateScene() { return *templates_; }
    std::vector<Scene*> LoadedScenes() const;

    // Objects.
    GameObject& CreateObject(std::string name, Scene* scene = nullptr);
    GameObject& CreateTemplateObject(std::string name);
    // A fresh copy of `original` (usually a template) under `parent`: its own active state is kept and
    // references inside the original point into the copy. Lifecycle steps run inside the call.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    // A copy made into a given scene (a scene being built, or the templates); its lifecycle steps run
    // when that scene's do.
    GameObject& InstantiateInto(const GameObject& original, Scene& scene, Transform* parent = nullptr);
    // End-of-frame destruction; a destroyed object's OnDestroyed runs then.
    void Destroy(Object& object);
    void DestroyImmediate(Object& object);
    // The object's whole tree survives scene loads.
    void DontDestroyOnLoad(GameObject& object);
    // Data assets (records shared by content), owned by the world until it ends.
    Object& AdoptAsset(std::unique_ptr<Object> asset);

    // Searches of the loaded scenes; objects of inactive hierarchies and templates are not found.
    template <class T>
    T* FindFirstObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    // The same into a list the caller keeps (cleared first): a search every frame allocates nothing.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out) const;
    GameObject* FindObjectByName(std::string_view name) const;

    // Application steps. Quit: every quit step first, then every object is destroyed.
    void Quit();
    bool HasQuit() const { return quit_; }
    void SendAppPause(bool paused);
    void SendAppFocus(bool focused);
    // The immediate-mode GUI pass (the window presenter runs it in the Gui phase): OnGui on every
    // active and enabled behaviour, in scene order.
    void SendGui();
    // Asked by game code (the application's quit); the app loop ends at the end of the frame.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    std::size_t ObjectCount() const { return objects_.size(); }
    std::size_t UpdateCount() const;

private:
    // The objects, behaviours and transforms report changes of state and hierarchy to the world.
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    void Reconcile(Component& component);
    void ReconcileSubtree(GameObject& root);
    void RecomputeActive(GameObject& root);
    void SetSceneOfTree(GameObject& root, Scene* scene);
    void AddRoot(GameObject& object, Scene& scene, std::size_t index);
    void RemoveRoot(GameObject& object);

    template <class F>
    void ForEachLiveObject(F&& f) const;
    template <class F>
    static bool VisitTree(GameObject& object, F& f);
    void Notify(Behaviour& b, bool enable);
    void Invoke(Behaviour& b, void (Behaviour::*step)(), std::string_view stepName);
    // Runs one engine call into a behaviour; an exception it throws is logged and ends that call only.
    template <class F>
    void Guarded(const Behaviour& b, std::string_view step, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            ReportException(b, step, e.what());
        } catch (...) {
            ReportException(b, step, nullptr);
        }
    }
    static void ReportException(const Behaviour& b, std::string_view step, const char* what);
    std::vector<Ref<Behaviour>> CreatedBehaviours() const;
    template <class F>
    void SendToCreated(std::string_view step, bool enabledOnly, F&& f);
    GameObject& CopyTree(const GameObject& original, Scene* into, Transform* parent, bool worldPositionStays);
    void RunStarts();
    void RunUpdates(bool late);
    void RunPhase(FramePhase phase);
    void DestroyObjectNow(GameObject& object);
    void DestroyRoots(Scene& scene);
    void DestroyComponentNow(Component& component);
    void ProcessPendingDestroys();
    void FreeGraveyard();
    void ClearEverything();
    void Bury(GameObject& object);

    static inline World* current_ = nullptr;

    Clock clock_;
    InputState input_;
    RoutineScheduler routines_{clock_};
    TypeRegistry* types_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<Object>> assets_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* dontDestroy_ = nullptr;
    Scene* templates_ = nullptr;
    Scene* activeScene_ = nullptr;

    std::vector<Behaviour*> updates_; // entries are cleared on disable, compacted after the loop
    std::vector<Behaviour*> lateUpdates_;
    bool updatesHaveHoles_ = false;
    bool lateUpdatesHaveHoles_ = false;
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<Ref<Behaviour>> startBatch_;
    std::vector<Ref<Object>> pendingDestroys_;
    std::vector<Ref<Object>> destroyBatch_;

    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<WorldSystem> system;
    };
    std::vector<SystemEntry> systems_;
    std::array<std::vector<WorldSystem*>, static_cast<std::size_t>(FramePhase::Count)> phases_;

    bool quit_ = false;
    bool quitRequested_ = false;
    bool clearing_ = false;
};

template <class S>
S& World::System() {
    if (S* s = FindSystem<S>())
        return *s;
    auto made = std::make_unique<S>(*this);
    S& ref = *made;
    for (FramePhase p : S::Phases)
        phases_[static_cast<std::size_t>(p)].push_back(&ref);
    systems_.push_back(SystemEntry{std::type_index(typeid(S)), std::move(made)});
    return ref;
}

template <class S>
S* World::FindSystem() const {
    for (const auto& e : systems_)
        if (e.type == std::type_index(typeid(S)))
            return static_cast<S*>(e.system.get());
    return nullptr;
}

template <class F>
bool World::VisitTree(GameObject& object, F& f) {
    if (!f(object))
        return false;
    for (Transform* child : object.GetTransform().Children())
        if (!VisitTree(child->GetGameObject(), f))
            return false;
    return true;
}

template <class F>
void World::ForEachLiveObject(F&& f) const {
    // Objects that survive scene loads come first, then the scenes in load order.
    for (const auto& scene : scenes_) {
        if (!scene->IsLive())
            continue;
        for (std::size_t i = 0; i < scene->roots_.size(); ++i)
            if (!VisitTree(*scene->roots_[i], f))
                return;
    }
}

template <class T>
T* World::FindFirstObjectOfType() const {
    T* found = nullptr;
    ForEachLiveObject([&](GameObject& go) {
        if (!go.ActiveInHierarchy())
            return true;
        if (T* t = go.GetComponent<T>()) {
            found = t;
            return false;
        }
        return true;
    });
    return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
    std::vector<T*> out;
    FindObjectsOfType(out);
    return out;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out) const {
    out.clear();
    ForEachLiveObject([&](GameObject& go) {
        if (go.ActiveInHierarchy())
            go.VisitComponents<T>([&out](T& t) {
                out.push_back(&t);
                return true;
            });
        return true;
    });
}

template <class... T>
Ref<GameObject> GameObject::CreateWith(std::string name) {
    World& w = World::Current();
    GameObject& go = w.CreateObject(std::move(name));
    (go.AddComponent<T>(), ...);
    return Ref<GameObject>(go);
}

// Shorthands on the current world.
inline void Destroy(Object& object) {
    World::Current().Destroy(object);
}
inline void DestroyImmediate(Object& object) {
    World::Current().DestroyImmediate(object);
}
inline void DontDestroyOnLoad(GameObject& object) {
    World::Current().DontDestroyOnLoad(object);
}
inline GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr) {
    return World::Current().Instantiate(original, parent);
}
template <class T>
T* FindFirstObjectOfType() {
    return World::Current().FindFirstObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    return World::Current().FindObjectsOfType<T>();
}

} // namespace eng
