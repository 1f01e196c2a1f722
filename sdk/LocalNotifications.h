#pragma once
// The phone's local-notification service (stand-in): notifications scheduled for a delay from now,
// cancelled together, and the answer to how the application was opened. Scheduled ones are kept for
// tests and written to the service log.
#include <chrono>
#include <string>
#include <vector>

namespace sdk {

class LocalNotifications {
public:
    struct Notification {
        std::string title;
        std::string text;
        std::chrono::milliseconds delayFromNow{0};
        std::string smallIcon;
        std::string largeIcon;
        std::string customData;
    };

    // Sets the service up and answers how the application was opened.
    static std::string Initialize(bool cancelPending);
    static void Schedule(const Notification& notification);
    static void CancelAll();
    static const std::vector<Notification>& Pending();
    // The app was opened from a notification carrying this data (tests, or nothing).
    static void OpenedFrom(std::string customData);
};

} // namespace sdk
