/*
 * Reads and writes numbers in one form whatever the process's locale. Floating-point text is
 * checked by hand and rebuilt without group separators before strtod_l converts it, so the grammar
 * is set here and not by the library. The parsers that return a plain value throw invalid_argument
 * for malformed text and out_of_range for values too large, while TryParseDouble returns nothing
 * for both.
 */
#include "engine/text/NumberText.h"

#include "engine/text/UnicodeText.h"

#include <fmt/format.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <stdexcept>

namespace eng {
namespace {

constexpr char GroupSeparator = ',';
constexpr char DecimalPoint = '.';

bool IsSpace(char c) {
    // The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage
    // return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// strtod under the C locale whatever the process's locale is.
locale_t CLocale() {
    // Made once, at the first call, and kept for the life of the process.
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

enum class Parsed { Number, NotANumber, OutOfRange };

Parsed ParseFloating(std::string_view text, double& out) {
    text = TrimSpaces(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The sign is already gone, so "-infinity" matches as well. The words are handled here because
    // the digit scan below would refuse them.
    if (UnicodeText::EqualsAsciiIgnoreCase(text, "Infinity")) {
        out = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return Parsed::Number;
    }
    if (UnicodeText::EqualsAsciiIgnoreCase(text, "NaN")) {
        out = std::numeric_limits<double>::quiet_NaN();
        return Parsed::Number;
    }
    // Rebuilt without group separators, for strtod.
    std::string plain = negative ? "-" : "";
    std::size_t i = 0;
    std::size_t mantissaDigits = 0;
    bool integralDigit = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            plain += text[i];
            integralDigit = true;
            ++mantissaDigits;
        } else if (text[i] == GroupSeparator && integralDigit) {
            continue;
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] == DecimalPoint) {
        plain += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits)
            plain += text[i];
    }
    // Digits on either side of the point are enough: "5." and ".5" pass, "." does not.
    if (mantissaDigits == 0)
        return Parsed::NotANumber;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            plain += text[i++];
        std::size_t exponentDigits = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i, ++exponentDigits)
            plain += text[i];
        // An exponent mark needs digits, so "1e" and "1e+" are refused.
        if (exponentDigits == 0)
            return Parsed::NotANumber;
    }
    // Anything left over makes the text no number, such as the second point in "1.2.3" or a
    // separator after the decimal point.
    if (i != text.size())
        return Parsed::NotANumber;
    // strtod_l sets errno only on failure, so an old ERANGE would otherwise be taken for its own.
    errno = 0;
    out = strtod_l(plain.c_str(), nullptr, CLocale());
    // ERANGE with a finite result is an underflow, which reads as the nearest value (zero or subnormal).
    if (errno == ERANGE && std::isinf(out))
        return Parsed::OutOfRange;
    return Parsed::Number;
}

} // namespace

std::optional<double> NumberText::TryParseDouble(std::string_view text) {
    double value = 0;
    if (ParseFloating(text, value) != Parsed::Number)
        return std::nullopt;
    return value;
}

float NumberText::ParseFloat(std::string_view text) {
    double value = 0;
    switch (ParseFloating(text, value)) {
    case Parsed::NotANumber:
        throw std::invalid_argument(fmt::format("\"{}\" is not a number", text));
    case Parsed::OutOfRange:
        throw std::out_of_range(fmt::format("\"{}\" is beyond the range of a float", text));
    case Parsed::Number:
        break;
    }
    // Written infinities and NaN pass; only a finite double too large for a float is refused, such
    // as 1e39.
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        throw std::out_of_range(fmt::format("\"{}\" is beyond the range of a float", text));
    return static_cast<float>(value);
}

std::int32_t NumberText::ParseInt32(std::string_view text) {
    std::string_view digits = TrimSpaces(text);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty())
        throw std::invalid_argument(fmt::format("\"{}\" is not a whole number", text));
    std::int64_t value = 0;
    for (char c : digits) {
        if (!IsDigit(c))
            throw std::invalid_argument(fmt::format("\"{}\" is not a whole number", text));
        value = value * 10 + (c - '0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is.
        // The limit is 2147483648, one above the maximum, because "-2147483648" is valid.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            throw std::out_of_range(fmt::format("\"{}\" is beyond the range of a 32-bit integer", text));
    }
    if (negative)
        value = -value;
    // Catches 2147483648 without a minus sign, which the test in the loop lets through.
    if (value > std::numeric_limits<std::int32_t>::max())
        throw std::out_of_range(fmt::format("\"{}\" is beyond the range of a 32-bit integer", text));
    return static_cast<std::int32_t>(value);
}

// Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3". Two doubles that differ
// beyond them give the same text.
std::string NumberText::FormatGeneral(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    // fmt is locale-independent: the point is always ".", and the switch to exponent form follows the
    // precision exactly as the general format asks.
    return fmt::format("{:.15G}", value);
}

std::string NumberText::FormatFixed(double value, int minIntegerDigits, int decimals) {
    if (std::isnan(value) || std::isinf(value))
        return FormatGeneral(value);
    // Works on the absolute value so that padding goes between sign and digits: -3.14159 with 2
    // integer digits and 2 decimals gives "3.14", then "03.14", then "-03.14".
    std::string digits = fmt::format("{:.{}f}", std::fabs(value), decimals < 0 ? 0 : decimals);
    const std::size_t point = digits.find('.');
    const std::size_t integral = point == std::string::npos ? digits.size() : point;
    if (minIntegerDigits > 0 && integral < static_cast<std::size_t>(minIntegerDigits))
        digits.insert(0, static_cast<std::size_t>(minIntegerDigits) - integral, '0');
    // A value that rounds to zero shows no sign.
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    return (value < 0 && !zero) ? "-" + digits : digits;
}

} // namespace eng
