// One frame: the phases in order, the start steps and the per-frame lists.
#include "engine/scene/World.h"

#include "engine/core/Log.h"
#include "engine/scene/WorldTree.h"

#include <algorithm>

namespace eng {

using detail::TypeNameOfObject;

// The clock advances first because input sampling reads its unscaled delta. Starts come before
// updates, so a behaviour started here can get its first Update in the same frame. Freeing comes
// last, after every step and queued destruction of the frame.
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
    // Walked by index with the size read each time, so a system added to the list during the phase
    // does not break the loop.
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
            // Cleared before the checks, so a behaviour that was disabled while waiting can be
            // queued again later.
            b->startQueued_ = false;
            if (b->started_ || !b->notified_)
                continue;
            b->started_ = true;
            Invoke(*b, &Behaviour::Start, "Start");
            // Start may have destroyed or disabled the behaviour, so both are checked again.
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
    // The count is fixed up front: a behaviour appended during the walk waits for the next pass.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Behaviour* b = list[i])
            Invoke(*b, late ? &Behaviour::LateUpdate : &Behaviour::Update, late ? "LateUpdate" : "Update");
    // Null entries are removed only after the walk, as erasing during it would shift the entries
    // still to come. For example, [A, null, C] becomes [A, C] and C's stored index goes from 2 to
    // 1.
    if (holes) {
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i)
            (late ? list[i]->lateUpdateIndex_ : list[i]->updateIndex_) = static_cast<int>(i);
        holes = false;
    }
}

// Holes not yet compacted are left out of the count.
std::size_t World::UpdateCount() const {
    return static_cast<std::size_t>(
        std::count_if(updates_.begin(), updates_.end(), [](auto* b) { return b; }));
}

} // namespace eng
