/*
 * Turns time points into fixed-width text through the C calendar functions and reads the local
 * form back. The parser checks layout, digits and ranges in turn, then lets mktime find the time
 * point and uses its normalised day to reject impossible dates.
 */
#include "engine/text/DateTimeText.h"

#include <fmt/format.h>

#include <ctime>

namespace eng {
namespace {

std::tm Local(DateTimeText::TimePoint time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

// The caller must have checked that the range lies inside the text. Signs and spaces are refused,
// which a library parser might accept.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

std::string DateTimeText::FormatLocal(TimePoint time) {
    const std::tm t = Local(time);
    // tm counts years from 1900 and months from 0.
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                       t.tm_hour, t.tm_min, t.tm_sec);
}

std::string DateTimeText::FormatLocalDate(TimePoint time) {
    const std::tm t = Local(time);
    return fmt::format("{:04}-{:02}-{:02}", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

std::string DateTimeText::FormatUtc(TimePoint time) {
    const std::time_t raw = std::chrono::system_clock::to_time_t(time);
    std::tm t{};
    gmtime_r(&raw, &t);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                       t.tm_hour, t.tm_min, t.tm_sec);
}

std::optional<DateTimeText::TimePoint> DateTimeText::ParseLocal(std::string_view text) {
    // yyyy-MM-dd HH:mm:ss
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    int year, month, day, hour, minute, second;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day) ||
        !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) ||
        !ReadDigits(text, 17, 2, second))
        return std::nullopt;
    // Second 60 is let through for leap seconds; mktime carries it into the next minute.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // Lets mktime decide whether summer time applies on that date; 0 would shift summer times by
    // an hour.
    t.tm_isdst = -1;
    const std::time_t raw = std::mktime(&t);
    // mktime carries surplus days over: February 30 becomes a day in March, so tm_mday no longer
    // matches.
    if (raw == static_cast<std::time_t>(-1) || t.tm_mday != day)
        return std::nullopt; // out of range, or a day the month does not have
    return std::chrono::system_clock::from_time_t(raw);
}

} // namespace eng
