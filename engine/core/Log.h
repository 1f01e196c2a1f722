#pragma once
// The engine's log: one line per call, to stderr and to a ring buffer that tests read.
#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Info(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Error(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }

    // The most recent entries, oldest first (at most Capacity).
    static std::vector<LogEntry> Entries();
    static std::size_t CountContaining(std::string_view needle, LogLevel level);
    static void ClearEntries();
    // Whether lines also go to stderr; tests may silence it.
    static void SetEcho(bool echo);

    static constexpr std::size_t Capacity = 4096;
};

} // namespace eng
