#pragma once
// Connects the game to the game-services platform: signs the player in, reports scores and achievement
// progress, and opens the platform's leaderboard and achievement screens, signing in first when needed.
// Every outcome goes to the information log.
#include "foundations/OmbrixKit/SceneSingleton.h"
#include "sdk/GameServices.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace OmbrixKit {

class SocialManager final : public SceneSingleton<SocialManager> {
public:
    // Run after an achievement progress report succeeds.
    std::function<void()> CallBack;

    void Initialize();
    void ShowLeaderboardUI();
    void ShowAchievementsUI();
    void LeaderboardReportScore(std::int64_t score, const std::string& boardID);
    void AchievementReportProgress(const std::string& id, double percent);
    void HasDaysSinceLastPlayed();

protected:
    void OnSingletonAwake() override;

private:
    void ProcessAuthentication(bool success);
    void ProcessLoadedAchievements(const std::vector<sdk::GameServices::Achievement>& achievements);
    void LeaderboardLoadScores(const std::string& boardID);
    // Runs `show` now when signed in, else after a successful sign-in.
    void SignedIn(void (*show)());
    // A callback that reaches this manager only while it lives.
    template <class... A>
    std::function<void(A...)> Bind(void (SocialManager::*method)(A...));
};

} // namespace OmbrixKit
