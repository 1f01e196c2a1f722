#pragma once
// Local notifications as reminders for the time the player is away: what was queued during play is
// scheduled when the application loses focus, and every pending one is cancelled when it regains focus
// or starts.
#include "foundations/OmbrixKit/SceneSingleton.h"
#include "services/OmbrixKit/NotificatinoInfor.h"

#include <chrono>
#include <string>
#include <vector>

namespace OmbrixKit {

class NotificationManager final : public SceneSingleton<NotificationManager> {
public:
    std::vector<NotificatinoInfor> NotificatinoInforList;

    void Initialize(bool cancelPendingNotifications);
    void AddNotification(const std::string& text, std::chrono::milliseconds timeDelayFromNow,
                         const std::string& smallIcon, const std::string& largeIcon,
                         const std::string& customData);
    void SendNotification(const NotificatinoInfor& infor);
    void SendNotification(const std::string& title, const std::string& text,
                          std::chrono::milliseconds timeDelayFromNow, const std::string& smallIcon,
                          const std::string& largeIcon, const std::string& customData);
    const std::string& Status() const { return NotificatinoStatus; }

protected:
    void OnSingletonAwake() override { Initialize(true); }
    void OnAppFocus(bool focused) override;

private:
    std::string NotificatinoStatus;
};

} // namespace OmbrixKit
