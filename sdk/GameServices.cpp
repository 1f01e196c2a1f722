/*
 * Simulates sign-in, leaderboards, achievements and player statistics. Requests with a callback
 * are answered through CallbackPump, and reports succeed only if the player is signed in when the
 * answer runs. Accepted scores pass through AddScore to either the in-memory boards or the save
 * store, as the persistent flag selects, and Boards and Scores read from the same place. The
 * screen calls just switch a value at once.
 */
#include "sdk/GameServices.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessStatics.h"
#include "engine/storage/SaveStore.h"
#include "engine/text/DateTimeText.h"
#include "engine/time/WallClock.h"
#include "sdk/CallbackPump.h"
#include "sdk/ServiceLog.h"

#include <algorithm>
#include <map>

namespace sdk {
namespace {

// Holds the list of board ids, from which Boards answers when scores are kept in the save store.
constexpr const char* BoardsKey = "GameServices.Boards";

struct State {
    GameServices::Script script;
    bool activated = false;
    bool debugLog = false;
    bool authenticated = false;
    bool persistent = false;
    GameServices::Screen screen = GameServices::Screen::None;
    // Used only while persistent is false.
    std::map<std::string, std::vector<GameServices::Score>> boards;
};

State& S() {
    static State s = (eng::ProcessStatics::Register([] { S() = State{}; }), State{});
    return s;
}

std::string BoardKey(const std::string& boardId) {
    return "GameServices.Board." + boardId;
}

// Loads the board's scores, inserts the new one by rank, trims the list and writes it back whole
// to the place Scores read it from.
void AddScore(const std::string& boardId, std::int64_t value) {
    std::vector<GameServices::Score> scores = GameServices::Scores(boardId);
    scores.push_back(
        {GameServices::LocalPlayerId, value, eng::DateTimeText::FormatUtc(eng::WallClock::Now())});
    // Highest first. Stability keeps equal scores in their earlier order: adding 30 to 50, 30 puts
    // the new 30 last.
    std::stable_sort(scores.begin(), scores.end(),
                     [](const auto& a, const auto& b) { return a.value > b.value; });
    // Cuts from the low end, so on a full board a new score that only ties the last one is
    // dropped.
    if (scores.size() > GameServices::MaxScoresPerBoard)
        scores.resize(GameServices::MaxScoresPerBoard);
    State& s = S();
    if (!s.persistent) {
        s.boards[boardId] = std::move(scores);
        return;
    }
    eng::SaveStore& store = eng::SaveStore::Default();
    std::vector<std::string> boards = store.Read(BoardsKey, std::vector<std::string>{});
    // The id list is rewritten only for a board's first score, which keeps ids unique and in order
    // of first use.
    if (std::find(boards.begin(), boards.end(), boardId) == boards.end()) {
        boards.push_back(boardId);
        store.Write(BoardsKey, boards);
    }
    store.Write(BoardKey(boardId), scores);
}

} // namespace

void GameServices::InitializeInstance(const ClientConfiguration&) {}

void GameServices::DebugLogEnabled(bool enabled) {
    S().debugLog = enabled;
}

void GameServices::Activate() {
    S().activated = true;
}

bool GameServices::IsActivated() {
    return S().activated;
}

bool GameServices::IsAuthenticated() {
    return S().authenticated;
}

void GameServices::Authenticate(std::function<void(bool)> done) {
    // Fixed at request time, while authenticated changes only on delivery. A scripted failure also
    // clears an earlier sign-in.
    const bool success = S().script.signInSucceeds;
    CallbackPump::Post([success, done = std::move(done)] {
        S().authenticated = success;
        // An empty std::function throws when called, so a caller may pass none and still have the
        // work done.
        if (done)
            done(success);
    });
}

void GameServices::LoadAchievements(std::function<void(const std::vector<Achievement>&)> done) {
    const std::vector<Achievement> achievements = S().script.achievements;
    CallbackPump::Post([achievements, done = std::move(done)] {
        if (done)
            done(achievements);
    });
}

void GameServices::ReportScore(std::int64_t score, const std::string& boardId,
                               std::function<void(bool)> done) {
    CallbackPump::Post([score, boardId, done = std::move(done)] {
        // Checked on delivery, not on request. Authenticate followed by ReportScore in the same
        // frame can therefore succeed, since the sign-in answer was posted first and runs first.
        const bool success = S().authenticated && S().script.reportSucceeds;
        if (success) {
            AddScore(boardId, score);
            ServiceLog::Write("game services", "score " + std::to_string(score) + " on " + boardId);
        }
        if (done)
            done(success);
    });
}

void GameServices::ReportProgress(const std::string& achievementId, double percent,
                                  std::function<void(bool)> done) {
    // Progress is judged like a score but only logged; the scripted achievements do not change.
    // to_string writes six decimals, so 50 logs as 50.000000.
    CallbackPump::Post([achievementId, percent, done = std::move(done)] {
        const bool success = S().authenticated && S().script.reportSucceeds;
        if (success)
            ServiceLog::Write("game services",
                              "achievement " + achievementId + " " + std::to_string(percent));
        if (done)
            done(success);
    });
}

void GameServices::LoadScores(const std::string& boardId,
                              std::function<void(const std::vector<Score>&)> done) {
    CallbackPump::Post([boardId, done = std::move(done)] {
        // Read on delivery, so a score reported earlier in the same frame is already included.
        if (done)
            done(Scores(boardId));
    });
}

void GameServices::LoadStats(std::function<void(int, const PlayerStats&)> done) {
    // Unlike LoadScores, status and statistics are copied at request time, and later script edits
    // do not reach this answer.
    const int status = S().script.statsStatus;
    const PlayerStats stats = S().script.stats;
    CallbackPump::Post([status, stats, done = std::move(done)] {
        if (done)
            done(status, stats);
    });
}

void GameServices::ShowLeaderboardUI() {
    S().screen = Screen::Leaderboard;
}

void GameServices::ShowAchievementsUI() {
    S().screen = Screen::Achievements;
}

GameServices::Screen GameServices::OpenScreen() {
    return S().screen;
}

void GameServices::CloseScreen() {
    S().screen = Screen::None;
}

std::vector<std::string> GameServices::Boards() {
    const State& s = S();
    if (s.persistent)
        return eng::SaveStore::Default().Read(BoardsKey, std::vector<std::string>{});
    std::vector<std::string> out;
    // Ids come out in the map's sorted order here, but in order of first score from the save
    // store.
    for (const auto& [board, scores] : s.boards)
        out.push_back(board);
    return out;
}

std::vector<GameServices::Score> GameServices::Scores(const std::string& boardId) {
    const State& s = S();
    if (s.persistent)
        return eng::SaveStore::Default().Read(BoardKey(boardId), std::vector<Score>{});
    const auto it = s.boards.find(boardId);
    // An unknown board gives an empty list, and the lookup does not create it.
    return it == s.boards.end() ? std::vector<Score>{} : it->second;
}

void GameServices::KeepScoresInSaveStore(bool keep) {
    // Switching copies nothing: scores in the other place stay there, out of view until the flag
    // is switched back.
    S().persistent = keep;
}

GameServices::Script& GameServices::Scripted() {
    return S().script;
}

} // namespace sdk
