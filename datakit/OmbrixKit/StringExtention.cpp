#include "datakit/OmbrixKit/StringExtention.h"

#include "engine/text/NumberText.h"
#include "engine/text/Regex.h"
#include "engine/text/UnicodeText.h"

#include <fmt/format.h>

namespace OmbrixKit {
namespace {

// Splits at every bar, keeping empty pieces and not trimming them.
std::vector<std::string_view> SplitAtBars(std::string_view text) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t bar = text.find('|', start);
        pieces.push_back(text.substr(start, bar == std::string_view::npos ? text.npos : bar - start));
        if (bar == std::string_view::npos)
            return pieces;
        start = bar + 1;
    }
}

template <class T, class Convert>
std::optional<std::vector<T>> GetArray(std::string_view datas, Convert convert) {
    if (datas == StringExtention::NotAvailable)
        return std::nullopt;
    std::vector<T> out;
    for (std::string_view piece : SplitAtBars(datas))
        out.push_back(convert(piece));
    return out;
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

} // namespace

std::optional<std::vector<std::int32_t>> StringExtention::GetArrayInt(std::string_view datas) {
    return GetArray<std::int32_t>(datas, eng::NumberText::ParseInt32);
}

std::optional<std::vector<float>> StringExtention::GetArrayFloat(std::string_view datas) {
    return GetArray<float>(datas, eng::NumberText::ParseFloat);
}

std::optional<std::vector<std::string>> StringExtention::GetArrayString(std::string_view datas) {
    return GetArray<std::string>(datas, [](std::string_view piece) { return std::string(piece); });
}

std::optional<std::string> StringExtention::GetString(std::string_view data) {
    if (data == NotAvailable)
        return std::nullopt;
    return std::string(data);
}

std::string StringExtention::EscapeStringValue(std::string_view value) {
    std::string out;
    out.reserve(value.size() + value.size() / 8);
    for (std::size_t pos = 0; pos < value.size();) {
        const std::size_t start = pos;
        bool wellFormed = true;
        const char32_t c = eng::UnicodeText::NextCodePoint(value, pos, wellFormed);
        if (wellFormed && (c == '"' || c == '\\' || c == '/')) {
            out += '\\';
            out += static_cast<char>(c);
        } else if (wellFormed && IsControl(c)) {
            // A raw control character is not allowed inside a JSON string.
            out += fmt::format("\\u{:04X}", static_cast<unsigned>(c));
        } else {
            out.append(value.substr(start, pos - start));
        }
    }
    return out;
}

bool StringExtention::CheckingSpecialText(std::string_view value) {
    static const eng::Regex special(specialChars);
    return special.IsMatch(value);
}

bool StringExtention::IsEmailFormat(std::string_view value) {
    if (value.empty())
        return false;
    static const eng::Regex email(emailPattern);
    return email.IsMatch(value);
}

std::string StringExtention::DeleteEmoji(std::string_view value) {
    // Everything from U+FFFD up, which holds every plane of pictographs. The Greek Extended letters of
    // U+1F30 to U+1F5F are no emoji and stay.
    static const eng::Regex emoji(R"([\x{FFFD}-\x{10FC00}]+)");
    return emoji.Replace(value, "");
}

std::string StringExtention::FilterEmojiNSymbol(std::string_view source, bool useSurrogate, bool useSymbol) {
    std::string out;
    out.reserve(source.size());
    for (std::size_t pos = 0; pos < source.size();) {
        const std::size_t start = pos;
        bool wellFormed = true;
        const char32_t c = eng::UnicodeText::NextCodePoint(source, pos, wellFormed);
        // A character outside the basic plane is two surrogate halves in 16-bit units: both go, or
        // both stay (a surrogate half has no symbol category).
        const bool astral = wellFormed && c > 0xFFFF;
        if (astral && !useSurrogate)
            continue;
        if (!astral && wellFormed && !useSymbol && eng::UnicodeText::IsSymbol(c))
            continue;
        out.append(source.substr(start, pos - start));
    }
    return out;
}

} // namespace OmbrixKit
