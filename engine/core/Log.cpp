/*
 * Info and Error both end in Write, which prints the line if echo is on and stores it in a bounded
 * queue. Writing, querying, clearing and switching echo all lock the same mutex, so they may be
 * called from different threads.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogEntry> entries;
    bool echo = true;
};

LogState& State() {
    // Built on first use, so logging also works from the initialisers of other static objects.
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo) {
        // A string_view need not end in a null character, hence the explicit length.
        std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info]",
                     static_cast<int>(text.size()), text.data());
    }
    // Dropping the oldest first keeps the size within Capacity: entry 4097 pushes out entry 1.
    if (s.entries.size() == Log::Capacity)
        s.entries.pop_front();
    s.entries.push_back(LogEntry{level, std::string(text)});
}

} // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

std::vector<LogEntry> Log::Entries() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return {s.entries.begin(), s.entries.end()};
}

std::size_t Log::CountContaining(std::string_view needle, LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::size_t n = 0;
    // Counts entries, not occurrences; an empty needle matches every entry of the level.
    for (const LogEntry& e : s.entries)
        if (e.level == level && e.text.find(needle) != std::string::npos)
            ++n;
    return n;
}

void Log::ClearEntries() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.entries.clear();
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

} // namespace eng
