/*
 * Turns analytics calls into text lines and answers consent requests from a scripted value.
 * Progression and timer calls build a line and pass it to Record, which logs it and keeps it in
 * events; initialisation is only counted and logged. The consent answer alone goes through
 * CallbackPump.
 */
#include "sdk/GameMetrics.h"

#include "engine/core/ProcessStatics.h"
#include "sdk/CallbackPump.h"
#include "sdk/ServiceLog.h"

namespace sdk {
namespace {

struct State {
    // Consent is granted unless ScriptedConsent is used to change it.
    GameMetrics::Consent consent = GameMetrics::Consent::Authorized;
    int initialized = 0;
    std::vector<std::string> events;
};

State& S() {
    static State s = (eng::ProcessStatics::Register([] { S() = State{}; }), State{});
    return s;
}

const char* NameOf(GameMetrics::ProgressionStatus status) {
    switch (status) {
    case GameMetrics::ProgressionStatus::Start:
        return "Start";
    case GameMetrics::ProgressionStatus::Complete:
        return "Complete";
    case GameMetrics::ProgressionStatus::Fail:
        return "Fail";
    }
    // Reached only by a value outside the enumerators.
    return "Undefined";
}

void Record(std::string line) {
    // Logged first, because the move below leaves line without dependable contents.
    ServiceLog::Write("analytics", line);
    S().events.push_back(std::move(line));
}

} // namespace

void GameMetrics::RequestTrackingConsent(ConsentListener& listener) {
    // Read at request time, so changing the scripted consent afterwards does not alter an answer
    // already on its way.
    const Consent answer = S().consent;
    CallbackPump::Post([answer, l = ListenerRef<ConsentListener>(listener)] {
        ConsentListener* target = l.Get();
        if (!target)
            return;
        switch (answer) {
        case Consent::NotDetermined:
            target->GameMetricsATTListenerNotDetermined();
            break;
        case Consent::Restricted:
            target->GameMetricsATTListenerRestricted();
            break;
        case Consent::Denied:
            target->GameMetricsATTListenerDenied();
            break;
        case Consent::Authorized:
            target->GameMetricsATTListenerAuthorized();
            break;
        }
    });
}

void GameMetrics::Initialize() {
    // Repeated calls are counted, not ignored, which lets a caller detect double initialisation.
    ++S().initialized;
    ServiceLog::Write("analytics", "initialize");
}

int GameMetrics::InitializeCount() {
    return S().initialized;
}

void GameMetrics::AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                      const std::string& progression02) {
    Record(std::string("progression ") + NameOf(status) + " " + progression01 + " " + progression02);
}

void GameMetrics::AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                      const std::string& progression02, int score) {
    // The score is added as a last field, so Complete with 120 ends in " 120"; the overload
    // without a score leaves that field out.
    Record(std::string("progression ") + NameOf(status) + " " + progression01 + " " + progression02 + " " +
           std::to_string(score));
}

// The timer calls measure no time and keep no state per name: a pause or resume is recorded even
// if no start came before it.
void GameMetrics::StartTimer(const std::string& name) {
    Record("timer start " + name);
}
void GameMetrics::PauseTimer(const std::string& name) {
    Record("timer pause " + name);
}
void GameMetrics::ResumeTimer(const std::string& name) {
    Record("timer resume " + name);
}

GameMetrics::Consent& GameMetrics::ScriptedConsent() {
    // A mutable reference into the shared state; assigning to it sets the answer for later
    // requests.
    return S().consent;
}

const std::vector<std::string>& GameMetrics::Events() {
    return S().events;
}

} // namespace sdk
