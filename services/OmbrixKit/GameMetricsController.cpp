/*
 * Decides when the game-analytics SDK starts and shapes level events for it. Off the iPhone it
 * starts inside Initialize; on one, each of the four consent answers leads to
 * GameMetricsInitialize, a denial included.
 */
#include "services/OmbrixKit/GameMetricsController.h"

#include "sdk/Application.h"

#include <fmt/format.h>

#include <cstdlib>

namespace OmbrixKit {

void GameMetricsController::Initialize(const GameSetting&) {
    if (sdk::Application::IsIPhone())
        sdk::GameMetrics::RequestTrackingConsent(*this);
    else
        GameMetricsInitialize();
}

void GameMetricsController::GameMetricsInitialize() {
    sdk::GameMetrics::Initialize();
}

void GameMetricsController::LevelEvent(int level, int userScore) {
    // At least three digits, the sign before them: 7 -> 007, -7 -> -007, 1000 -> 1000.
    const long long magnitude = std::llabs(static_cast<long long>(level));
    // Widening before llabs keeps the lowest int in range. The sign is written apart because {:03}
    // counts it in the width: -7 would give -07.
    const std::string id = fmt::format("Level_{}{:03}", level < 0 ? "-" : "", magnitude);
    // The score alone picks the status: level 7 with score 0 sends Start for Level_007, with 150
    // it sends Complete and the score.
    if (userScore <= 0)
        sdk::GameMetrics::AddProgressionEvent(sdk::GameMetrics::ProgressionStatus::Start, id,
                                              "Level_Progress");
    else
        sdk::GameMetrics::AddProgressionEvent(sdk::GameMetrics::ProgressionStatus::Complete, id,
                                              "Level_Progress", userScore);
}

void GameMetricsController::AdStartTimerEvent(const std::string& placementId) {
    sdk::GameMetrics::StartTimer(placementId);
}
void GameMetricsController::AdPauseTimerEvent(const std::string& placementId) {
    sdk::GameMetrics::PauseTimer(placementId);
}
void GameMetricsController::AdResumeTimerEvent(const std::string& placementId) {
    sdk::GameMetrics::ResumeTimer(placementId);
}

} // namespace OmbrixKit
