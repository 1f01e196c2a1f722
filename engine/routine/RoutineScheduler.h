#pragma once
// Runs the world's routines: starts them (first step inside the caller), resumes those whose wait is
// over once per frame, and stops them by handle, by owner and name, or all of an owner's.
#include "engine/core/ObjectTable.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Clock;

struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

struct RoutineRecord {
    Routine::Handle handle;
    std::string name;
    ObjectHandle owner;
    std::uint64_t id = 0;
    WaitKind wait = WaitKind::None;
    double deadline = 0.0;
    const WaitUntil* until = nullptr;
    std::int64_t suspendFrame = 0;
    bool running = false;
    bool finished = false;
    const Clock* clock = nullptr;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait; the id is empty when it finished in that first step.
    RoutineId Start(Routine routine, std::string_view name, ObjectHandle owner);
    void Stop(RoutineId id);
    void StopNamed(ObjectHandle owner, std::string_view name);
    void StopAll(ObjectHandle owner);
    bool IsRunning(RoutineId id) const;
    std::size_t CountOf(ObjectHandle owner) const;
    std::size_t Count() const;

    // The frame's routine phase.
    void ResumeReady();
    // Ends every routine (world teardown).
    void Clear();

private:
    void Step(RoutineRecord& r);
    void Finish(RoutineRecord& r);
    bool Ready(const RoutineRecord& r) const;
    void Compact();

    const Clock& clock_;
    std::vector<std::unique_ptr<RoutineRecord>> records_;
    std::uint64_t nextId_ = 1;
    int iterating_ = 0;
};

} // namespace eng
