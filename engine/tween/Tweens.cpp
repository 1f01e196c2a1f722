/*
 * Keeps a world's tweens in reusable slots and plays them once a frame. The operations build a
 * concrete tween and pass it to Add, which returns a handle of slot and generation. RunPhase walks
 * the slots in creation order, and Step takes a tween through delay, start, advance and
 * completion. Remove only marks a tween dead and makes its handles stale, so tweens can be killed
 * in the middle of a pass; Compact later frees the memory and the slot.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/RotationTween.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TextTween.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/ValueTween.h"

#include <utility>

namespace eng {
namespace {

// The target itself, or, for a game object, any of its components.
bool IsOn(const TweenCore& core, const Object& target) {
    const ObjectHandle h = target.Handle();
    // Compares handles, so the tween's target need not be resolved for a direct match.
    if (core.target.Slot() == h.slot && core.target.Generation() == h.generation)
        return true;
    if (dynamic_cast<const GameObject*>(&target) == nullptr)
        return false;
    // The cast gives null when the target is not a component, for instance another game object,
    // and the tween then does not match.
    const auto* component = dynamic_cast<const Component*>(core.target.Get());
    return component && &component->GetGameObject() == &target;
}

} // namespace

Tweens::Tweens(World& world) : world_(world) {}

Tweens::~Tweens() = default;

Tweens& Tweens::Of(World& world) {
    return world.System<Tweens>();
}

Tween Tweens::Add(std::unique_ptr<TweenCore> core) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // Growing slots_ may move the Slot objects but not the tweens they own, so a TweenCore pointer
    // held by a running Step stays valid when a callback adds a tween.
    slots_[slot].core = std::move(core);
    order_.push_back(slot);
    ++liveCount_;
    // A reused slot already had its generation raised by Remove, so handles to its former tween do
    // not resolve to this one.
    return Tween(this, slot, slots_[slot].generation);
}

TweenCore* Tweens::Resolve(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= slots_.size() || slots_[slot].generation != generation)
        return nullptr;
    TweenCore* core = slots_[slot].core.get();
    return core && core->alive ? core : nullptr;
}

void Tweens::SetId(TweenCore& core, std::string id) {
    // The old id gives up its count before the new one is counted. With two tweens under one id,
    // renaming the first leaves 1 and renaming the second erases the entry. Tweens without an id
    // are not counted.
    if (!core.id.empty()) {
        auto it = idCounts_.find(core.id);
        if (--it->second == 0)
            idCounts_.erase(it);
    }
    core.id = std::move(id);
    if (!core.id.empty())
        ++idCounts_.try_emplace(core.id, 0).first->second;
}

void Tweens::Remove(std::uint32_t slot) {
    Slot& s = slots_[slot];
    TweenCore& core = *s.core;
    // A second removal would count the tween down twice and raise the generation again.
    if (!core.alive)
        return;
    core.alive = false;
    if (!core.id.empty()) {
        auto it = idCounts_.find(core.id);
        if (--it->second == 0)
            idCounts_.erase(it);
    }
    // Handles stop resolving from here on, although the tween stays in memory until Compact.
    ++s.generation;
    --liveCount_;
    needsCompact_ = true;
}

void Tweens::Compact() {
    // Memory goes only here, outside any getter, setter or callback of the tweens.
    std::size_t kept = 0;
    // Moves the live slots forward without changing their order. A slot becomes free only as it
    // leaves order_, so it cannot be listed twice.
    for (const std::uint32_t slot : order_) {
        if (slots_[slot].core->alive) {
            order_[kept++] = slot;
            continue;
        }
        slots_[slot].core.reset();
        freeSlots_.push_back(slot);
    }
    order_.resize(kept);
    needsCompact_ = false;
}

void Tweens::RunPhase(FramePhase) {
    // Frees tweens killed since the last pass, before the list is measured.
    if (needsCompact_)
        Compact();
    const Clock& clock = world_.GetClock();
    const float scaled = clock.DeltaTime();
    const float real = clock.UnscaledDeltaTime();
    inPass_ = true;
    // Tweens that callbacks start join the list behind this count and move from the next frame on.
    const std::size_t count = order_.size();
    // Goes by index because a callback that adds a tween may reallocate order_.
    for (std::size_t i = 0; i < count; ++i)
        Step(order_[i], scaled, real);
    inPass_ = false;
    if (needsCompact_)
        Compact();
}

void Tweens::Step(std::uint32_t slot, float scaledDelta, float realDelta) {
    TweenCore* core = slots_[slot].core.get();
    if (!core->alive)
        return;
    // The reference was set but its object is gone, so the tween ends before its getter or setter
    // is called.
    if (core->target.IsSet() && !core->target) {
        Remove(slot);
        return;
    }
    // Remembered so that a kill from inside a callback can be noticed afterwards.
    const std::uint32_t generation = slots_[slot].generation;
    double dt = core->unscaled ? realDelta : scaledDelta;
    try {
        if (!core->ConsumeDelay(dt))
            return;
        if (!core->started) {
            core->Begin();
            if (core->onStart) {
                // Moved out of the tween first, so it runs once even if the tween is restarted
                // later.
                const std::function<void()> callback = std::exchange(core->onStart, nullptr);
                callback();
                // The start callback killed its own tween, so no value may be written any more.
                if (slots_[slot].generation != generation)
                    return;
            }
        }
        if (core->Advance(dt)) {
            // Taken out before the removal and run after it, so the callback finds the tween's id
            // already released and can start a successor under it.
            const std::function<void()> callback = std::exchange(core->onComplete, nullptr);
            Remove(slot);
            if (callback)
                callback();
        }
    } catch (const std::exception& e) {
        Log::Error("Tween '{}' ended by an exception: {}", core->id, e.what());
        // An exception from the completion callback arrives with the tween already removed and the
        // generation changed.
        if (slots_[slot].generation == generation)
            Remove(slot);
    }
}

void Tweens::OnWorldClearing() {
    // Remove leaves order_ untouched, which makes this loop valid.
    for (const std::uint32_t slot : order_)
        Remove(slot);
    // During a pass RunPhase is still walking order_ and Step may be using a tween, so the freeing
    // is left to the end of RunPhase.
    if (!inPass_)
        Compact();
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration) {
    return Add(std::make_unique<ValueTween<float>>(std::move(getter), std::move(setter), end, duration));
}

Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                 float duration) {
    return Add(std::make_unique<ValueTween<Vector2>>(std::move(getter), std::move(setter), end, duration));
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                 float duration) {
    return Add(std::make_unique<ValueTween<Vector3>>(std::move(getter), std::move(setter), end, duration));
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                 float duration) {
    return Add(std::make_unique<ValueTween<Color>>(std::move(getter), std::move(setter), end, duration));
}

Tween Tweens::Rotate(Transform& transform, Vector3 endAngles, float duration, RotationMode mode) {
    // Setting the target here lets KillTarget and RestartTarget find the tween and ends it once
    // the transform is gone.
    return Add(std::make_unique<RotationTween>(transform, endAngles, duration, mode, false))
        .WithTarget(transform);
}

Tween Tweens::RotateLocal(Transform& transform, Vector3 endAngles, float duration, RotationMode mode) {
    return Add(std::make_unique<RotationTween>(transform, endAngles, duration, mode, true))
        .WithTarget(transform);
}

Tween Tweens::PunchLocalPosition(Transform& transform, Vector3 punch, float duration, int vibrato,
                                 float elasticity) {
    // The lambdas outlive this call, so they capture a Ref by value and not the reference
    // parameter.
    const Ref<Transform> t(transform);
    return Add(std::make_unique<PunchTween>([t] { return t->LocalPosition(); },
                                            [t](Vector3 v) { t->LocalPosition(v); }, punch, duration, vibrato,
                                            elasticity))
        .WithTarget(transform);
}

Tween Tweens::PunchLocalScale(Transform& transform, Vector3 punch, float duration, int vibrato,
                              float elasticity) {
    const Ref<Transform> t(transform);
    return Add(std::make_unique<PunchTween>([t] { return t->LocalScale(); },
                                            [t](Vector3 v) { t->LocalScale(v); }, punch, duration, vibrato,
                                            elasticity))
        .WithTarget(transform);
}

Tween Tweens::ShakeLocalPosition(Transform& transform, float duration, float strength, int vibrato,
                                 float randomness, bool fadeOut) {
    const Ref<Transform> t(transform);
    return Add(std::make_unique<ShakeTween>([t] { return t->LocalPosition(); },
                                            [t](Vector3 v) { t->LocalPosition(v); }, duration, strength,
                                            vibrato, randomness, fadeOut))
        .WithTarget(transform);
}

Tween Tweens::TypeText(Text& label, std::string line, float duration, bool richText) {
    return Add(std::make_unique<TextTween>(label, std::move(line), duration, richText)).WithTarget(label);
}

template <class Matches>
int Tweens::KillWhere(Matches&& matches) {
    int killed = 0;
    // Removal only marks the tween, so the list can be walked while its entries are being killed.
    for (const std::uint32_t slot : order_) {
        const TweenCore& core = *slots_[slot].core;
        if (core.alive && matches(core)) {
            Remove(slot);
            ++killed;
        }
    }
    return killed;
}

int Tweens::Kill(std::string_view id) {
    // Spares the walk over all tweens when none has the id. An empty id is never counted, so it
    // ends nothing.
    if (!IsTweening(id))
        return 0;
    return KillWhere([id](const TweenCore& core) { return core.id == id; });
}

int Tweens::KillTarget(const Object& target) {
    return KillWhere([&target](const TweenCore& core) { return core.target.IsSet() && IsOn(core, target); });
}

bool Tweens::IsTweening(std::string_view id) const {
    // Entries are erased when their count reaches zero, so being present means at least one live
    // tween.
    return idCounts_.find(id) != idCounts_.end();
}

int Tweens::RestartTarget(const Object& target) {
    int restarted = 0;
    // Restart may call a setter, and a setter may add tweens, so the size is read again on each
    // round and no iterator is held.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const std::uint32_t slot = order_[i];
        TweenCore& core = *slots_[slot].core;
        if (!core.alive || !core.target.IsSet() || !IsOn(core, target))
            continue;
        // If the setter killed the tween before throwing, the generation differs and there is
        // nothing left to remove.
        const std::uint32_t generation = slots_[slot].generation;
        try {
            core.Restart();
            ++restarted;
        } catch (const std::exception& e) {
            Log::Error("Tween '{}' ended by an exception: {}", core.id, e.what());
            if (slots_[slot].generation == generation)
                Remove(slot);
        }
    }
    return restarted;
}

} // namespace eng
