/*
 * Keeps scheduled notifications in one process-wide State instead of showing them, and writes a
 * service-log line for each schedule and each cancel that had something pending. Initialize may
 * clear the list first, then answers from openedWith, so OpenedFrom has to run before it to change
 * the answer.
 */
#include "sdk/LocalNotifications.h"

#include "engine/core/ProcessStatics.h"
#include "sdk/ServiceLog.h"

#include <optional>

namespace sdk {
namespace {

struct State {
    std::vector<LocalNotifications::Notification> pending;
    std::optional<std::string> openedWith;
};

State& S() {
    // Registers the reset once, while the static is first built. The callback calls S() again, so
    // it must not run before this initialization has ended.
    static State s = (eng::ProcessStatics::Register([] { S() = State{}; }), State{});
    return s;
}

} // namespace

std::string LocalNotifications::Initialize(bool cancelPending) {
    if (cancelPending)
        CancelAll();
    const State& s = S();
    return s.openedWith ? "Opened from a notification, data : " + *s.openedWith
                        : "Opened without a notification";
}

void LocalNotifications::Schedule(const Notification& notification) {
    S().pending.push_back(notification);
    // Drops the fraction: 1999 ms is logged as 1 s, while the pending entry keeps the full delay.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(notification.delayFromNow).count();
    ServiceLog::Write("notifications", "schedule in " + std::to_string(seconds) +
                                           " s: " + notification.title + " / " + notification.text);
}

void LocalNotifications::CancelAll() {
    State& s = S();
    if (!s.pending.empty())
        ServiceLog::Write("notifications", "cancel " + std::to_string(s.pending.size()) + " pending");
    s.pending.clear();
}

const std::vector<LocalNotifications::Notification>& LocalNotifications::Pending() {
    return S().pending;
}

void LocalNotifications::OpenedFrom(std::string customData) {
    S().openedWith = std::move(customData);
}

} // namespace sdk
