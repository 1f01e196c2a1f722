/*
 * Forwards each call on a handle to the tween it names, if that tween is still live. The handle
 * holds only a slot and a generation and looks the tween up anew on each call, so it can outlast
 * the tween; setters then change nothing and still return the handle for chaining.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenCore.h"
#include "engine/tween/Tweens.h"

#include <utility>

namespace eng {

TweenCore* Tween::Core() const {
    return library_ ? library_->Resolve(slot_, generation_) : nullptr;
}

// Goes through the library, unlike the other settings, because the library counts the live tweens
// of each id.
Tween& Tween::WithId(std::string id) {
    if (TweenCore* core = Core())
        library_->SetId(*core, std::move(id));
    return *this;
}

Tween& Tween::WithTarget(const Object& target) {
    if (TweenCore* core = Core())
        core->target = Ref<Object>(const_cast<Object&>(target));
    return *this;
}

Tween& Tween::WithEase(Ease ease) {
    if (TweenCore* core = Core()) {
        core->ease = ease;
        // A curve takes precedence over the ease, so one set earlier would hide the new ease.
        core->curve.reset();
    }
    return *this;
}

Tween& Tween::WithCurve(const AnimationCurve& curve) {
    if (TweenCore* core = Core())
        core->curve = curve;
    return *this;
}

Tween& Tween::WithLoops(int loops, LoopMode mode) {
    if (TweenCore* core = Core()) {
        core->loops = loops;
        core->loopMode = mode;
    }
    return *this;
}

Tween& Tween::WithDelay(float seconds) {
    if (TweenCore* core = Core())
        core->delay = seconds;
    return *this;
}

Tween& Tween::InRealTime(bool realTime) {
    if (TweenCore* core = Core())
        core->unscaled = realTime;
    return *this;
}

Tween& Tween::WhenStarted(std::function<void()> callback) {
    if (TweenCore* core = Core())
        core->onStart = std::move(callback);
    return *this;
}

Tween& Tween::WhenComplete(std::function<void()> callback) {
    if (TweenCore* core = Core())
        core->onComplete = std::move(callback);
    return *this;
}

bool Tween::IsActive() const {
    return Core() != nullptr;
}

void Tween::Kill() {
    // Remove takes the slot alone, which may by now hold a newer tween, so the generation has to
    // be checked first.
    if (Core())
        library_->Remove(slot_);
}

} // namespace eng
