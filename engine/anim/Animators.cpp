#include "engine/anim/Animators.h"

#include "engine/anim/Animator.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace eng {

Animators& Animators::Of(World& world) {
    return world.System<Animators>();
}

void Animators::Add(Animator& animator) {
    list_.emplace_back(animator);
}

void Animators::Remove(Animator& animator) {
    for (Ref<Animator>& r : list_)
        if (r == &animator) {
            r.Reset();
            holes_ = true;
        }
}

void Animators::RunPhase(FramePhase) {
    const float dt = world_.GetClock().DeltaTime();
    // Events may enable or disable animators: new ones join at the end, removed ones leave holes.
    for (std::size_t i = 0; i < list_.size(); ++i)
        if (Animator* a = list_[i].Get())
            a->Step(dt);
    if (holes_) {
        list_.erase(
            std::remove_if(list_.begin(), list_.end(), [](const Ref<Animator>& r) { return !r.IsSet(); }),
            list_.end());
        holes_ = false;
    }
}

} // namespace eng
