#pragma once
// Operations on one text each, for table cells and free text: "N/A" stands for no value, "|" separates
// several values; escaping for a JSON string; special-character, e-mail, emoji and symbol tests.
// Called by the sheet-text conversion (EscapeStringValue) and by table code.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OmbrixKit {

class StringExtention {
public:
    static constexpr std::string_view specialChars = R"([~!@\#$%^&*\()\=+|\\/:;?"<>'])";
    static constexpr std::string_view emailPattern =
        R"(^(([\w-]+\.)+[\w-]+|([a-zA-Z]{1}|[\w-]{2,}))@((([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.)"
        R"(([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.)"
        R"(([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])){1}|([a-zA-Z]+[\w-]+\.)+[a-zA-Z]{2,4})$)";

    // Nothing for "N/A"; the pieces between bars otherwise. A piece that does not convert throws
    // std::invalid_argument, or std::out_of_range beyond the type's range.
    static std::optional<std::vector<std::int32_t>> GetArrayInt(std::string_view datas);
    static std::optional<std::vector<float>> GetArrayFloat(std::string_view datas);
    static std::optional<std::vector<std::string>> GetArrayString(std::string_view datas);
    static std::optional<std::string> GetString(std::string_view data);

    // The text inside a JSON string: backslash before double quote, backslash and slash; control
    // characters as \u00XX.
    static std::string EscapeStringValue(std::string_view value);

    static bool CheckingSpecialText(std::string_view value);
    static bool IsEmailFormat(std::string_view value);
    static std::string DeleteEmoji(std::string_view value);
    // Drops characters outside the basic plane unless useSurrogate, and symbol characters of the basic
    // plane unless useSymbol.
    static std::string FilterEmojiNSymbol(std::string_view source, bool useSurrogate, bool useSymbol);

    static constexpr std::string_view NotAvailable = "N/A";
};

} // namespace OmbrixKit
