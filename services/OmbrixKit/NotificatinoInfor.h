/*
 * Carries one reminder from the queue to the scheduler; it has no title, because
 * NotificationManager adds the product name on sending.
 */
#pragma once
// One queued local notification (the name is written so).
#include <chrono>
#include <string>

namespace OmbrixKit {

struct NotificatinoInfor {
    std::string Text;
    // Passed on unchanged when sent, so time spent waiting in the queue is not subtracted.
    std::chrono::milliseconds TimeDelayFromNow{0};
    std::string SmallIcon;
    std::string LargeIcon;
    std::string CustomData;

    NotificatinoInfor(std::string text, std::chrono::milliseconds timeDelayFromNow, std::string smallIcon,
                      std::string largeIcon, std::string customData)
        : Text(std::move(text)), TimeDelayFromNow(timeDelayFromNow), SmallIcon(std::move(smallIcon)),
          LargeIcon(std::move(largeIcon)), CustomData(std::move(customData)) {}
};

} // namespace OmbrixKit
