// Application steps: pause, focus, quit and the immediate-mode GUI pass.
#include "engine/scene/World.h"

namespace eng {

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

} // namespace eng
