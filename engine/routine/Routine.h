#pragma once
// eng::Routine: a timed sequence written as a C++20 coroutine. A routine is started on a behaviour
// (StartRoutine(ENG_ROUTINE(JumpCor))), runs synchronously up to its first wait inside the caller,
// and is resumed by the world's routine phase once its wait is over.
#include "engine/routine/Waits.h"

#include <coroutine>
#include <exception>
#include <string_view>
#include <utility>

namespace eng {

struct RoutineRecord;

enum class WaitKind { None, Scaled, Real, NextFrame, Until };

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Awaiter {
        promise_type* promise;
        WaitKind kind;
        double seconds;
        const WaitUntil* until;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineRecord* record = nullptr;
        std::exception_ptr error;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        Awaiter await_transform(const WaitForSeconds& w) noexcept {
            return {this, WaitKind::Scaled, static_cast<double>(w.seconds), nullptr};
        }
        Awaiter await_transform(const WaitForSecondsRealtime& w) noexcept {
            return {this, WaitKind::Real, static_cast<double>(w.seconds), nullptr};
        }
        Awaiter await_transform(NextFrame) noexcept { return {this, WaitKind::NextFrame, 0.0, nullptr}; }
        Awaiter await_transform(const WaitUntil& w) noexcept { return {this, WaitKind::Until, 0.0, &w}; }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }

    // Hands the coroutine over to a scheduler.
    Handle Release() noexcept { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) noexcept : handle_(h) {}
    Handle handle_;
};

// A routine with the method name it is started and stopped by.
struct NamedRoutine {
    std::string_view name;
    Routine routine;
};

} // namespace eng

// StartRoutine(ENG_ROUTINE(JumpCor)) or StartRoutine(ENG_ROUTINE(MoveCor, target, 2.0f)).
#define ENG_ROUTINE(method, ...)                                                                             \
    ::eng::NamedRoutine {                                                                                    \
#method, method(__VA_ARGS__)                                                                         \
    }
