/*
 * Keeps an initialised flag and an activation count for the process; Init reports through
 * CallbackPump, while ActivateApp counts and logs at once, initialised or not.
 */
#include "sdk/AppEvents.h"

#include "engine/core/ProcessStatics.h"
#include "sdk/CallbackPump.h"
#include "sdk/ServiceLog.h"

namespace sdk {
namespace {

struct State {
    bool initialized = false;
    int activations = 0;
};

State& S() {
    static State s = (eng::ProcessStatics::Register([] { S() = State{}; }), State{});
    return s;
}

} // namespace

void AppEvents::Init(std::function<void()> onInitialized) {
    CallbackPump::Post([done = std::move(onInitialized)] {
        // Set before done runs, so the callback already sees IsInitialized return true.
        S().initialized = true;
        if (done)
            done();
    });
}

bool AppEvents::IsInitialized() {
    return S().initialized;
}

void AppEvents::ActivateApp() {
    ++S().activations;
    ServiceLog::Write("app events", "activate app");
}

int AppEvents::ActivateCount() {
    return S().activations;
}

} // namespace sdk
