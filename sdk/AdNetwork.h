#pragma once
// The ad network SDK (stand-in). Initialise once, load placements, show them; every answer reaches the
// listener on a later frame, and each show ends with exactly one of ShowComplete or ShowFailure.
//
// Two ways to answer: scripted (tests set each outcome: success or failure, how many frames later, or
// no answer at all), and on screen (the app): a shown ad becomes a test advertisement that covers the
// window for AdSeconds with a countdown; closing it early skips it, letting it run out completes it.
#include "sdk/ListenerRef.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

class AdNetwork {
public:
    static constexpr std::string_view DisplayName = "TestAdNetwork";
    static constexpr double AdSeconds = 5.0;
    // An answer that never comes.
    static constexpr int Never = 0;

    enum class InitializationError { Internal, InvalidArgument, AdBlocker };
    enum class LoadError { Unknown, Initialization, Internal, InvalidArgument, NoFill, Timeout };
    enum class ShowError {
        NotInitialized,
        NotReady,
        VideoPlayer,
        InvalidArgument,
        NoConnection,
        AlreadyShowing,
        Internal
    };
    enum class CompletionState { Skipped, Completed, Unknown };

    class InitializationListener {
    public:
        virtual ~InitializationListener() = default;
        virtual void OnInitializationComplete() = 0;
        virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
    };
    class LoadListener {
    public:
        virtual ~LoadListener() = default;
        virtual void OnAdNetworkAdLoaded(const std::string& placementId) = 0;
        virtual void OnAdNetworkFailedToLoad(const std::string& placementId, LoadError error,
                                             const std::string& message) = 0;
    };
    class ShowListener {
    public:
        virtual ~ShowListener() = default;
        virtual void OnAdNetworkShowFailure(const std::string& placementId, ShowError error,
                                            const std::string& message) = 0;
        virtual void OnAdNetworkShowStart(const std::string& placementId) = 0;
        virtual void OnAdNetworkShowClick(const std::string& placementId) = 0;
        virtual void OnAdNetworkShowComplete(const std::string& placementId, CompletionState state) = 0;
    };

    struct InitScript {
        bool succeed = true;
        InitializationError error = InitializationError::Internal;
        int afterFrames = 1;
    };
    struct LoadScript {
        bool succeed = true;
        LoadError error = LoadError::NoFill;
        int afterFrames = 1;
    };
    struct ShowScript {
        enum class End { Completed, Skipped, Unknown, Failed };
        End end = End::Completed;
        ShowError error = ShowError::Internal;
        bool click = false;
        int afterFrames = 1; // of the ending; the start comes one frame after the request
    };
    struct Script {
        InitScript init;
        // Per placement, used in order; once a placement's list is used up, the default.
        std::map<std::string, std::deque<LoadScript>, std::less<>> loads;
        LoadScript load;
        std::map<std::string, std::deque<ShowScript>, std::less<>> shows;
        ShowScript show;
    };

    // The on-screen advertisement being shown (app mode).
    struct ShowingAd {
        std::string placementId;
        double remainingSeconds = AdSeconds;
    };

    static bool IsInitialized();
    // Answers once, however often it is called.
    static void Initialize(const std::string& gameId, bool testMode, InitializationListener& listener);
    static void Load(const std::string& placementId, LoadListener& listener);
    static void Show(const std::string& placementId, ShowListener& listener);
    static void ShowBanner(const std::string& placementId);
    static void HideBanner();
    static bool BannerShown();

    static Script& Scripted();
    // What the game asked, one line per call ("initialize 0 test", "load X", "show X", "banner X").
    static const std::vector<std::string>& Calls();
    static int CountCalls(std::string_view line);

    static void ShowOnScreen(bool onScreen);
    static const std::optional<ShowingAd>& Showing();
    static void AdvanceShowing(double realSeconds);
    static void CloseShowing();
};

const char* NameOf(AdNetwork::InitializationError error);
const char* NameOf(AdNetwork::LoadError error);
const char* NameOf(AdNetwork::ShowError error);
const char* NameOf(AdNetwork::CompletionState state);

} // namespace sdk
