#pragma once
// The ad-mediation SDK (stand-in). The build leaves mediation switched off; the stand-in only carries
// its event subscriptions, so that a test can see that nothing subscribed and that a raised event
// reaches whoever did.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sdk {

class AdMediation {
public:
    static constexpr const char* DisplayName = "TestMediation";

    enum class Event {
        InterstitialLoaded,
        InterstitialLoadFailed,
        InterstitialDisplayed,
        InterstitialDisplayFailed,
        InterstitialHidden,
        InterstitialClicked,
        InterstitialRevenuePaid,
        RewardedLoaded,
        RewardedLoadFailed,
        RewardedDisplayed,
        RewardedDisplayFailed,
        RewardedHidden,
        RewardedClicked,
        RewardedRevenuePaid,
        RewardedReceivedReward,
        BannerLoaded,
        BannerLoadFailed,
        BannerClicked,
        BannerExpanded,
        BannerCollapsed,
        BannerRevenuePaid,
    };
    enum class ErrorCode { Unspecified, NoFill, NetworkError, Timeout, DisplayFailed };

    // The ad, or for a failed event the error.
    struct Info {
        std::string networkName;
        double revenue = 0.0;
        ErrorCode error = ErrorCode::Unspecified;
        std::string message;
    };
    using Handler = std::function<void(const std::string& adUnitId, const Info& info)>;

    static void Subscribe(Event event, Handler handler);
    static std::size_t SubscriberCount();
    static void Raise(Event event, const std::string& adUnitId, const Info& info);
};

const char* NameOf(AdMediation::ErrorCode code);

} // namespace sdk
