#pragma once
// Dates and times as text in one invariant form, whatever the locale: "2026-12-27 19:40:05" (local
// time, 24 hours), dates "2026-12-27", and UTC stamps "2026-12-27T19:40:05Z" for log lines. What is
// stored in this form reads back the same after any change of language or region.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class DateTimeText {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static std::string FormatLocal(TimePoint time);
    static std::string FormatLocalDate(TimePoint time);
    static std::string FormatUtc(TimePoint time);
    // The FormatLocal form exactly (whole seconds); nothing for any other text.
    static std::optional<TimePoint> ParseLocal(std::string_view text);
};

} // namespace eng
