/*
 * Answers ad requests from prepared scripts or from a simulated on-screen ad, keeping everything
 * in one process-wide State. Initialize, Load and Show first record a line in calls, then pick an
 * outcome and hand a lambda to CallbackPump, so no listener is called from inside the request.
 * With onScreen set, Show only opens an ad; AdvanceShowing has to be fed elapsed time, or
 * CloseShowing called, before the completion is posted. With it clear, the script decides both the
 * outcome and the frame it arrives on.
 */
#include "sdk/AdNetwork.h"

#include "engine/core/ProcessStatics.h"
#include "sdk/CallbackPump.h"

#include <algorithm>

namespace sdk {
namespace {

struct State {
    // Requests copy their outcome out of this when they are made, so a later edit changes only
    // requests still to come.
    AdNetwork::Script script;
    std::vector<std::string> calls;
    bool initialized = false;
    // Set by the first Initialize call, whereas initialized waits for a successful answer to be
    // delivered.
    bool initAsked = false;
    bool onScreen = false;
    bool banner = false;
    std::optional<AdNetwork::ShowingAd> showing;
    // Belongs to the ad in showing. EndShowing leaves it set, and the next on-screen ad overwrites
    // it.
    ListenerRef<AdNetwork::ShowListener> showingListener;
};

State& S() {
    // The comma expression registers the reset during the one-time initialisation of s, then
    // yields the starting State. The reset assigns a fresh State, so references returned by Calls
    // or Scripted stay bound but see emptied contents.
    static State s = (eng::ProcessStatics::Register([] { S() = State{}; }), State{});
    return s;
}

// Takes the next scripted answer for id. With two entries queued, the first two requests use them
// in order and the third gets the fallback, as does an id that has no list.
template <class T>
T Next(std::map<std::string, std::deque<T>, std::less<>>& lists, const std::string& id, const T& fallback) {
    auto it = lists.find(id);
    if (it == lists.end() || it->second.empty())
        return fallback;
    // Copied before the pop, which destroys the front element.
    T next = it->second.front();
    it->second.pop_front();
    return next;
}

// Filters out Never (0) here because Post raises any count below 1 to 1, which would turn "no
// answer" into an answer on the next frame.
void PostIf(int afterFrames, std::function<void()> answer) {
    if (afterFrames != AdNetwork::Never)
        CallbackPump::Post(std::move(answer), afterFrames);
}

// Needs an ad in showing; both callers check first. The ad is cleared at once while its completion
// arrives a frame later, so a new ad can open in between.
void EndShowing(AdNetwork::CompletionState state) {
    State& s = S();
    // Id and listener are copied out because the reset destroys the first and a new Show may
    // replace the second before the lambda runs.
    const std::string id = s.showing->placementId;
    const ListenerRef<AdNetwork::ShowListener> listener = s.showingListener;
    s.showing.reset();
    CallbackPump::Post([=] {
        if (auto* l = listener.Get())
            l->OnAdNetworkShowComplete(id, state);
    });
}

} // namespace

bool AdNetwork::IsInitialized() {
    return S().initialized;
}

void AdNetwork::Initialize(const std::string& gameId, bool testMode, InitializationListener& listener) {
    State& s = S();
    s.calls.push_back("initialize " + gameId + (testMode ? " test" : ""));
    // Repeated calls are recorded but their listeners hear nothing, even if the first attempt
    // failed or was scripted never to answer.
    if (s.initAsked)
        return;
    s.initAsked = true;
    const InitScript answer = s.script.init;
    PostIf(answer.afterFrames, [answer, l = ListenerRef<InitializationListener>(listener)] {
        // Set before the listener is looked up, so the state changes even without a listener, and
        // a listener that asks IsInitialized from its callback sees true.
        if (answer.succeed)
            S().initialized = true;
        InitializationListener* target = l.Get();
        if (!target)
            return;
        if (answer.succeed)
            target->OnInitializationComplete();
        else
            target->OnInitializationFailed(answer.error, "initialization failed");
    });
}

void AdNetwork::Load(const std::string& placementId, LoadListener& listener) {
    State& s = S();
    s.calls.push_back("load " + placementId);
    // The entry is used up at request time, so entries match requests in call order even when a
    // later request is answered sooner.
    const LoadScript answer = Next(s.script.loads, placementId, s.script.load);
    PostIf(answer.afterFrames, [answer, placementId, l = ListenerRef<LoadListener>(listener)] {
        LoadListener* target = l.Get();
        if (!target)
            return;
        if (answer.succeed)
            target->OnAdNetworkAdLoaded(placementId);
        else
            target->OnAdNetworkFailedToLoad(placementId, answer.error, "no ad to load");
    });
}

void AdNetwork::Show(const std::string& placementId, ShowListener& listener) {
    State& s = S();
    s.calls.push_back("show " + placementId);
    const ListenerRef<ShowListener> ref(listener);
    // On-screen ads leave the scripted show lists untouched.
    if (s.onScreen) {
        // A second request fails on the next frame and leaves the running ad, its countdown and
        // its listener as they were.
        if (s.showing) {
            CallbackPump::Post([placementId, ref] {
                if (auto* l = ref.Get())
                    l->OnAdNetworkShowFailure(placementId, ShowError::AlreadyShowing,
                                              "an ad is already showing");
            });
            return;
        }
        s.showing = ShowingAd{placementId, AdSeconds};
        s.showingListener = ref;
        // Posted before any completion can be. Even if the ad is closed in this same frame, the
        // pump keeps posting order, so start precedes completion.
        CallbackPump::Post([placementId, ref] {
            if (auto* l = ref.Get())
                l->OnAdNetworkShowStart(placementId);
        });
        return;
    }
    const ShowScript answer = Next(s.script.shows, placementId, s.script.show);
    // A failed show reports no start, only the failure after its own delay.
    if (answer.end == ShowScript::End::Failed) {
        PostIf(answer.afterFrames, [answer, placementId, ref] {
            if (auto* l = ref.Get())
                l->OnAdNetworkShowFailure(placementId, answer.error, "the ad could not be shown");
        });
        return;
    }
    CallbackPump::Post([answer, placementId, ref] {
        if (auto* l = ref.Get()) {
            l->OnAdNetworkShowStart(placementId);
            // A click comes in the same frame as the start, directly after it.
            if (answer.click)
                l->OnAdNetworkShowClick(placementId);
        }
    });
    // Failed has already returned above, so what falls through to the last branch is Completed.
    const CompletionState state = answer.end == ShowScript::End::Skipped   ? CompletionState::Skipped
                                  : answer.end == ShowScript::End::Unknown ? CompletionState::Unknown
                                                                           : CompletionState::Completed;
    // With Never the start is still reported but no ending follows.
    if (answer.afterFrames != Never)
        CallbackPump::Post(
            [state, placementId, ref] {
                if (auto* l = ref.Get())
                    l->OnAdNetworkShowComplete(placementId, state);
            },
            answer.afterFrames + 1);
}

void AdNetwork::ShowBanner(const std::string& placementId) {
    S().calls.push_back("banner " + placementId);
    S().banner = true;
}

void AdNetwork::HideBanner() {
    S().calls.push_back("banner hide");
    S().banner = false;
}

bool AdNetwork::BannerShown() {
    return S().banner;
}

AdNetwork::Script& AdNetwork::Scripted() {
    return S().script;
}

const std::vector<std::string>& AdNetwork::Calls() {
    return S().calls;
}

// Counts entries equal to the whole line: "load" does not match "load X".
int AdNetwork::CountCalls(std::string_view line) {
    return static_cast<int>(std::count(S().calls.begin(), S().calls.end(), line));
}

// Affects later Show calls only. An ad already open stays open, and AdvanceShowing and
// CloseShowing still act on it.
void AdNetwork::ShowOnScreen(bool onScreen) {
    S().onScreen = onScreen;
}

const std::optional<AdNetwork::ShowingAd>& AdNetwork::Showing() {
    return S().showing;
}

void AdNetwork::AdvanceShowing(double realSeconds) {
    State& s = S();
    if (!s.showing)
        return;
    // From 5.0, a step of 2.0 leaves 3.0 and the ad stays; a further 3.5 gives -0.5 and completes
    // it. Landing exactly on zero completes it too.
    s.showing->remainingSeconds -= realSeconds;
    if (s.showing->remainingSeconds <= 0.0)
        EndShowing(CompletionState::Completed);
}

void AdNetwork::CloseShowing() {
    // Does nothing without an open ad, so closing after the countdown has run out sends no second
    // ending.
    if (S().showing)
        EndShowing(CompletionState::Skipped);
}

// The switches in these NameOf overloads have no default, which lets compilers warn about an
// unhandled enumerator; the final return covers values outside the enum.
const char* NameOf(AdNetwork::InitializationError error) {
    switch (error) {
    case AdNetwork::InitializationError::Internal:
        return "INTERNAL_ERROR";
    case AdNetwork::InitializationError::InvalidArgument:
        return "INVALID_ARGUMENT";
    case AdNetwork::InitializationError::AdBlocker:
        return "AD_BLOCKER_DETECTED";
    }
    return "UNKNOWN";
}

const char* NameOf(AdNetwork::LoadError error) {
    switch (error) {
    case AdNetwork::LoadError::Unknown:
        return "UNKNOWN";
    case AdNetwork::LoadError::Initialization:
        return "INITIALIZE_FAILED";
    case AdNetwork::LoadError::Internal:
        return "INTERNAL_ERROR";
    case AdNetwork::LoadError::InvalidArgument:
        return "INVALID_ARGUMENT";
    case AdNetwork::LoadError::NoFill:
        return "NO_FILL";
    case AdNetwork::LoadError::Timeout:
        return "TIMEOUT";
    }
    return "UNKNOWN";
}

const char* NameOf(AdNetwork::ShowError error) {
    switch (error) {
    case AdNetwork::ShowError::NotInitialized:
        return "NOT_INITIALIZED";
    case AdNetwork::ShowError::NotReady:
        return "NOT_READY";
    case AdNetwork::ShowError::VideoPlayer:
        return "VIDEO_PLAYER_ERROR";
    case AdNetwork::ShowError::InvalidArgument:
        return "INVALID_ARGUMENT";
    case AdNetwork::ShowError::NoConnection:
        return "NO_CONNECTION";
    case AdNetwork::ShowError::AlreadyShowing:
        return "ALREADY_SHOWING";
    case AdNetwork::ShowError::Internal:
        return "INTERNAL_ERROR";
    }
    return "UNKNOWN";
}

const char* NameOf(AdNetwork::CompletionState state) {
    switch (state) {
    case AdNetwork::CompletionState::Skipped:
        return "SKIPPED";
    case AdNetwork::CompletionState::Completed:
        return "COMPLETED";
    case AdNetwork::CompletionState::Unknown:
        return "UNKNOWN";
    }
    return "UNKNOWN";
}

} // namespace sdk
