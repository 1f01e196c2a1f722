/*
 * Drives coroutines through heap-allocated records that each started coroutine's promise points
 * to. Start and ResumeReady both advance a routine through Step; when it reaches a co_await,
 * await_suspend writes the wait into the record, and Ready later checks that against the clock.
 * Stopping marks a record finished and destroys its coroutine, but the record stays listed until
 * Compact removes it.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/time/Clock.h"

#include <algorithm>

namespace eng {

// The clock's time has a rounding error of its own after many frames of a fixed step; a wait ends
// when it is reached to within a microsecond.
static constexpr double TimeTolerance = 1e-6;

// Called by the coroutine machinery inside Step's resume(). Deadlines are absolute: a 0.5 s scaled
// wait begun at Time() 2.0 stores 2.5. The until pointer refers to the awaited object itself, so
// that object must outlive the suspension; a temporary in the co_await expression does, as it
// lives in the coroutine frame.
void Routine::Awaiter::await_suspend(Handle) noexcept {
    RoutineRecord* r = promise->record;
    if (!r)
        return;
    r->wait = kind;
    r->until = until;
    r->suspendFrame = r->clock->FrameCount();
    if (kind == WaitKind::Scaled)
        r->deadline = r->clock->Time() + seconds;
    else if (kind == WaitKind::Real)
        r->deadline = r->clock->UnscaledTime() + seconds;
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineId RoutineScheduler::Start(Routine routine, std::string_view name, ObjectHandle owner) {
    Routine::Handle h = routine.Release();
    if (!h)
        return {};
    auto rec = std::make_unique<RoutineRecord>();
    rec->handle = h;
    rec->name = std::string(name);
    rec->owner = owner;
    rec->id = nextId_++;
    rec->clock = &clock_;
    // Must be set before the first Step, or the first co_await would find no record and its wait
    // would be lost.
    h.promise().record = rec.get();
    RoutineRecord& r = *rec;
    // The list holds pointers, so r stays valid when the routine's first step starts further
    // routines and the vector reallocates.
    records_.push_back(std::move(rec));
    Step(r);
    return r.finished ? RoutineId{} : RoutineId{r.id};
}

// While running is set, a stop only marks the record, because a coroutine must not be destroyed
// while it executes. An exception escaping the routine is logged here and ends that routine alone.
void RoutineScheduler::Step(RoutineRecord& r) {
    r.running = true;
    r.handle.resume();
    r.running = false;
    if (r.handle.promise().error) {
        try {
            std::rethrow_exception(r.handle.promise().error);
        } catch (const std::exception& e) {
            Log::Error("Exception in routine {}: {}", r.name, e.what());
        } catch (...) {
            Log::Error("Exception in routine {}", r.name);
        }
        r.finished = true;
    }
    if (r.handle.done())
        r.finished = true;
    if (r.finished)
        Finish(r);
}

void RoutineScheduler::Finish(RoutineRecord& r) {
    r.finished = true;
    if (r.running || !r.handle)
        return; // a routine that stops itself is destroyed once its step returns
    // The handle is cleared before destroy() because that runs the destructors of the coroutine's
    // locals; a stop issued from one of them then finds no handle and cannot destroy twice.
    Routine::Handle h = std::exchange(r.handle, {});
    h.destroy();
}

bool RoutineScheduler::Ready(const RoutineRecord& r) const {
    // A wait begun in frame 10 is not considered before frame 11, even with zero seconds or a
    // condition that already holds.
    if (clock_.FrameCount() <= r.suspendFrame)
        return false;
    switch (r.wait) {
    case WaitKind::Scaled:
        return clock_.Time() + TimeTolerance >= r.deadline;
    case WaitKind::Real:
        return clock_.UnscaledTime() + TimeTolerance >= r.deadline;
    case WaitKind::Until:
        return r.until == nullptr || r.until->Done();
    case WaitKind::NextFrame:
    case WaitKind::None:
        return true;
    }
    return true;
}

void RoutineScheduler::ResumeReady() {
    ++iterating_;
    // Routines started during this phase have run their first step already and wait for a later frame.
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count && i < records_.size(); ++i) {
        RoutineRecord& r = *records_[i];
        if (r.finished || r.running || !Ready(r))
            continue;
        Step(r);
    }
    --iterating_;
    Compact();
}

void RoutineScheduler::Compact() {
    // A Clear from inside a resumed routine gets here while ResumeReady is still walking the list,
    // so erasing is left to the end of that walk.
    if (iterating_ > 0)
        return;
    // A finished record that still has its handle belongs to a routine that stopped itself
    // mid-step; Step still uses it, so it is kept.
    std::erase_if(records_,
                  [](const std::unique_ptr<RoutineRecord>& r) { return r->finished && !r->handle; });
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& r : records_)
        if (r->id == id.value && !r->finished)
            Finish(*r);
}

void RoutineScheduler::StopNamed(ObjectHandle owner, std::string_view name) {
    // Walks by index since destroying a coroutine can run code that adds records, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < records_.size(); ++i) {
        RoutineRecord& r = *records_[i];
        if (!r.finished && r.owner.slot == owner.slot && r.owner.generation == owner.generation &&
            r.name == name)
            Finish(r);
    }
}

void RoutineScheduler::StopAll(ObjectHandle owner) {
    for (std::size_t i = 0; i < records_.size(); ++i) {
        RoutineRecord& r = *records_[i];
        if (!r.finished && r.owner.slot == owner.slot && r.owner.generation == owner.generation)
            Finish(r);
    }
}

// A finished record awaiting Compact counts as not running, and so does the empty id 0, since ids
// start at 1.
bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (const auto& r : records_)
        if (r->id == id.value)
            return !r->finished;
    return false;
}

std::size_t RoutineScheduler::CountOf(ObjectHandle owner) const {
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), [&](const auto& r) {
        return !r->finished && r->owner.slot == owner.slot && r->owner.generation == owner.generation;
    }));
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->finished; }));
}

void RoutineScheduler::Clear() {
    for (std::size_t i = 0; i < records_.size(); ++i)
        if (!records_[i]->finished)
            Finish(*records_[i]);
    Compact();
}

} // namespace eng
