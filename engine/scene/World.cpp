// The world itself: its fixed scenes, the current world, assets and teardown.
#include "engine/scene/World.h"

#include <stdexcept>

namespace eng {

World::World() : types_(&TypeRegistry::Default()) {
    // Added first, so ForEachLiveObject visits surviving objects before those of other scenes.
    scenes_.push_back(std::unique_ptr<Scene>(new Scene("DontDestroyOnLoad", Scene::Kind::DontDestroyOnLoad)));
    dontDestroy_ = scenes_.back().get();
    scenes_.push_back(std::unique_ptr<Scene>(new Scene("Templates", Scene::Kind::Templates)));
    templates_ = scenes_.back().get();
    if (!current_)
        current_ = this;
}

World::~World() {
    // Runs while the modules still exist, because it calls each one, and before current_ is reset,
    // so destruction steps can still reach this world if it is the current one.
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

Object& World::AdoptAsset(std::unique_ptr<Object> asset) {
    assets_.push_back(std::move(asset));
    return *assets_.back();
}

void World::ClearEverything() {
    // A destruction step that leads back here returns at once instead of starting a second
    // teardown.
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
        // Takes the last object afresh on each pass, so the loop relies on Bury removing it from
        // objects_.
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
