/*
 * Queues reminders while the game has focus and hands them to the system scheduler when focus is
 * lost. Regaining focus runs Initialize again, which empties the queue and cancels what is
 * pending. The SendNotification overloads bypass the queue and schedule at once.
 */
#include "services/OmbrixKit/NotificationManager.h"

#include "engine/core/Log.h"
#include "sdk/Application.h"
#include "sdk/LocalNotifications.h"

namespace OmbrixKit {

void NotificationManager::Initialize(bool cancelPendingNotifications) {
    // Entries queued before this call are dropped unsent, so AddNotification has to come after it.
    NotificatinoInforList.clear();
    NotificatinoStatus = sdk::LocalNotifications::Initialize(cancelPendingNotifications);
    eng::Log::Info(NotificatinoStatus);
}

void NotificationManager::AddNotification(const std::string& text, std::chrono::milliseconds timeDelayFromNow,
                                          const std::string& smallIcon, const std::string& largeIcon,
                                          const std::string& customData) {
    NotificatinoInforList.emplace_back(text, timeDelayFromNow, smallIcon, largeIcon, customData);
}

void NotificationManager::SendNotification(const NotificatinoInfor& infor) {
    // The product name serves as the title, since a queued entry has none.
    SendNotification(sdk::Application::ProductName(), infor.Text, infor.TimeDelayFromNow, infor.SmallIcon,
                     infor.LargeIcon, infor.CustomData);
}

void NotificationManager::SendNotification(const std::string& title, const std::string& text,
                                           std::chrono::milliseconds timeDelayFromNow,
                                           const std::string& smallIcon, const std::string& largeIcon,
                                           const std::string& customData) {
    sdk::LocalNotifications::Schedule({title, text, timeDelayFromNow, smallIcon, largeIcon, customData});
}

void NotificationManager::OnAppFocus(bool focused) {
    if (focused) {
        Initialize(true);
        return;
    }
    for (const NotificatinoInfor& infor : NotificatinoInforList)
        SendNotification(infor);
    // Without this, a second loss of focus would schedule the same reminders again.
    NotificatinoInforList.clear();
}

} // namespace OmbrixKit
