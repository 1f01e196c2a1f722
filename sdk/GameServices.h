#pragma once
// The game-services platform (stand-in): sign-in, achievements, leaderboards, player statistics and the
// platform's own screens. Every answer comes on a later frame. Scores are kept per board, best first;
// in the app they live in the save store, so the leaderboard screen lists them across runs.
#include "engine/core/Fields.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

class GameServices {
public:
    static constexpr const char* LocalPlayerId = "LocalPlayer";
    static constexpr std::size_t MaxScoresPerBoard = 100;

    struct ClientConfiguration {};
    struct Achievement {
        std::string id;
        double percent = 0.0;
    };
    struct Score {
        std::string playerId;
        std::int64_t value = 0;
        std::string date; // UTC, "2026-12-27T19:40:05Z"

        static constexpr auto Fields() {
            return eng::FieldList{
                eng::Tunable("playerId", &Score::playerId),
                eng::Tunable("value", &Score::value),
                eng::Tunable("date", &Score::date),
            };
        }
    };
    struct PlayerStats {
        std::optional<int> daysSinceLastPlayed;
    };
    enum class Screen { None, Leaderboard, Achievements };

    struct Script {
        bool signInSucceeds = true;
        bool reportSucceeds = true;
        std::vector<Achievement> achievements;
        int statsStatus = 0;
        PlayerStats stats;
    };

    static void InitializeInstance(const ClientConfiguration& configuration);
    static void DebugLogEnabled(bool enabled);
    static void Activate();
    static bool IsActivated();

    static bool IsAuthenticated();
    static void Authenticate(std::function<void(bool success)> done);
    static void LoadAchievements(std::function<void(const std::vector<Achievement>&)> done);
    // Fails while signed out.
    static void ReportScore(std::int64_t score, const std::string& boardId,
                            std::function<void(bool success)> done);
    static void ReportProgress(const std::string& achievementId, double percent,
                               std::function<void(bool success)> done);
    static void LoadScores(const std::string& boardId, std::function<void(const std::vector<Score>&)> done);
    static void LoadStats(std::function<void(int status, const PlayerStats& stats)> done);

    static void ShowLeaderboardUI();
    static void ShowAchievementsUI();
    static Screen OpenScreen();
    static void CloseScreen();

    // The boards with scores and a board's scores, best first (for the leaderboard screen).
    static std::vector<std::string> Boards();
    static std::vector<Score> Scores(const std::string& boardId);
    // Keep the scores in SaveStore::Default() (the app) rather than in memory (tests).
    static void KeepScoresInSaveStore(bool keep);

    static Script& Scripted();
};

} // namespace sdk
