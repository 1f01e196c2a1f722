/*
 * Drives the game-services SDK through asynchronous calls whose results arrive in callbacks.
 * Waking configures and activates the client, and Initialize then starts the sign-in, which on
 * success goes on to load the achievements. Callbacks that need the manager hold an eng::Ref to it
 * and test it before use; the others capture no manager at all.
 */
#include "services/OmbrixKit/SocialManager.h"

#include "engine/core/Log.h"

namespace OmbrixKit {

// The parameter pack is deduced from the method, so a reference parameter stays a reference in the
// callback. The template is defined here, which is enough while its uses stay in this file.
template <class... A>
std::function<void(A...)> SocialManager::Bind(void (SocialManager::*method)(A...)) {
    const eng::Ref<SocialManager> self(this);
    return [self, method](A... args) {
        if (SocialManager* m = self.Get())
            (m->*method)(args...);
    };
}

// Sets the client up without signing in; that waits for a separate call to Initialize().
void SocialManager::OnSingletonAwake() {
    sdk::GameServices::InitializeInstance(sdk::GameServices::ClientConfiguration{});
    sdk::GameServices::DebugLogEnabled(true);
    sdk::GameServices::Activate();
}

void SocialManager::Initialize() {
    sdk::GameServices::Authenticate(Bind(&SocialManager::ProcessAuthentication));
}

void SocialManager::ProcessAuthentication(bool success) {
    if (!success) {
        eng::Log::Info("Failed to authenticate");
        return;
    }
    eng::Log::Info("Authenticated, checking achievements");
    sdk::GameServices::LoadAchievements(Bind(&SocialManager::ProcessLoadedAchievements));
}

void SocialManager::ProcessLoadedAchievements(
    const std::vector<sdk::GameServices::Achievement>& achievements) {
    if (achievements.empty())
        eng::Log::Info("Error: no achievements found");
    else
        eng::Log::Info("Got " + std::to_string(achievements.size()) + " achievements");
}

// Takes a plain function pointer, so the pending callback does not depend on this manager still
// existing. After a failed sign-in `show` is not run.
void SocialManager::SignedIn(void (*show)()) {
    if (sdk::GameServices::IsAuthenticated()) {
        show();
        return;
    }
    sdk::GameServices::Authenticate([show](bool success) {
        if (success)
            show();
    });
}

void SocialManager::ShowLeaderboardUI() {
    SignedIn(&sdk::GameServices::ShowLeaderboardUI);
}

void SocialManager::ShowAchievementsUI() {
    SignedIn(&sdk::GameServices::ShowAchievementsUI);
}

void SocialManager::LeaderboardReportScore(std::int64_t score, const std::string& boardID) {
    sdk::GameServices::ReportScore(score, boardID, [](bool success) {
        eng::Log::Info("LeaderboardReportScore / {0}", success ? "True" : "False");
    });
}

// CallBack runs before the success line is logged, and not at all after a failure. If the manager
// has gone by then, only the log line remains.
void SocialManager::AchievementReportProgress(const std::string& id, double percent) {
    const eng::Ref<SocialManager> self(this);
    sdk::GameServices::ReportProgress(id, percent, [self](bool success) {
        if (!success) {
            eng::Log::Info("Failed to report achievement");
            return;
        }
        if (SocialManager* m = self.Get())
            if (m->CallBack)
                m->CallBack();
        eng::Log::Info("Successfully reported achievement progress");
    });
}

// Returns nothing despite its name; the day count only reaches the log. The count is optional and
// is tested before it is dereferenced.
void SocialManager::HasDaysSinceLastPlayed() {
    sdk::GameServices::LoadStats([](int status, const sdk::GameServices::PlayerStats& stats) {
        if ((status == 0 || status == -1) && stats.daysSinceLastPlayed)
            eng::Log::Info("It has been " + std::to_string(*stats.daysSinceLastPlayed) + " days");
    });
}

void SocialManager::LeaderboardLoadScores(const std::string& boardID) {
    sdk::GameServices::LoadScores(boardID, [](const std::vector<sdk::GameServices::Score>& scores) {
        if (scores.empty()) {
            eng::Log::Info("No scores loaded");
            return;
        }
        eng::Log::Info("Got " + std::to_string(scores.size()) + " scores");
        // Collects all rows into one log entry, each a tab, the player id, the value and the date.
        std::string text = "Leaderboard:\n";
        for (const sdk::GameServices::Score& s : scores)
            text += "\t" + s.playerId + " " + std::to_string(s.value) + " " + s.date + "\n";
        eng::Log::Info(text);
    });
}

} // namespace OmbrixKit
