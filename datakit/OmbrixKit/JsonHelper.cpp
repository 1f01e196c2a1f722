/*
 * Converts sheet text into a JSON array of flat objects and renames the keys of JSON text between
 * snake and camel case. FromJson runs the steps in order: tab-delimited text is converted first,
 * the naming policy is then applied to the result, so column headers are renamed too, and
 * IsBareArray decides whether the text still needs the Items wrapper. Renaming works on the text
 * by pattern, without parsing it. The split lines and cells are views into the caller's text,
 * which has to outlive them.
 */
#include "datakit/OmbrixKit/JsonHelper.h"

#include "datakit/OmbrixKit/StringExtention.h"
#include "engine/text/NumberText.h"
#include "engine/text/Regex.h"
#include "engine/text/UnicodeText.h"

#include <cmath>

namespace OmbrixKit {
namespace {

using eng::UnicodeText;

// Gives one piece more than there are separators, so empty text yields a single empty piece and
// "a\t\tb" split at tabs yields "a", "" and "b".
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? text.npos : at - start));
        if (at == std::string_view::npos)
            return parts;
        start = at + 1;
    }
}

// The cells of a line, trimmed. Empty cells keep their place, so that every value stays under the key
// of its own column.
std::vector<std::string_view> Cells(std::string_view line) {
    std::vector<std::string_view> cells = Split(line, '\t');
    for (std::string_view& cell : cells)
        cell = UnicodeText::Trim(cell);
    return cells;
}

void AppendValue(std::string& out, std::string_view cell) {
    // A number that JSON cannot hold (infinity, not-a-number) is written as the text it came as.
    if (const auto number = eng::NumberText::TryParseDouble(cell); number && std::isfinite(*number)) {
        // The parsed value is formatted anew instead of copying the cell, since JSON rejects
        // spellings such as a leading zero.
        out += eng::NumberText::FormatGeneral(*number);
    } else if (UnicodeText::EqualsAsciiIgnoreCase(cell, "true")) {
        // Booleans become the bare numbers 1 and 0, whatever the case of the cell's letters.
        out += '1';
    } else if (UnicodeText::EqualsAsciiIgnoreCase(cell, "false")) {
        out += '0';
    } else {
        out += '"';
        out += StringExtention::EscapeStringValue(cell);
        out += '"';
    }
}

// A match takes in both quotes and the colon, which has to follow the closing quote directly:
// "id": matches, "id" : does not.
const eng::Regex& KeyPattern() {
    static const eng::Regex key(R"("[^"]*":)");
    return key;
}

std::string RewriteKeys(std::string_view text, std::string (*rewrite)(std::string_view key)) {
    return KeyPattern().Replace(text,
                                [rewrite](std::span<const std::string_view> g) { return rewrite(g[0]); });
}

// SnakeToCamelReplacer with UnderScoreCharToUpperCase: "_x" becomes "X".
std::string SnakeToCamelReplacer(std::string_view key) {
    static const eng::Regex underscore("_(.)");
    // Lower-casing comes first, so "USER_ID" becomes "user_id" and then "userId". Capitals already
    // in a key are lost: "userId" turns into "userid".
    return underscore.Replace(UnicodeText::ToLower(key),
                              [](std::span<const std::string_view> g) { return UnicodeText::ToUpper(g[1]); });
}

// UpperCaseUnderScoreChar: "Xy" becomes "_Xy".
std::string UnderScoreBeforeCapitals(std::string_view key) {
    // Only a capital followed by a lower-case letter or digit gets an underscore. "userName"
    // becomes "user_Name", "UserName" gains a leading one as "_User_Name", and "userID" stays
    // whole.
    static const eng::Regex capital("([A-Z])([a-z0-9])");
    return capital.Replace(
        key, [](std::span<const std::string_view> g) { return std::string("_").append(g[1]).append(g[2]); });
}

std::string CamelToSnakeLowerReplacer(std::string_view key) {
    return UnicodeText::ToLower(UnderScoreBeforeCapitals(key));
}

std::string CamelToSnakeUpperReplacer(std::string_view key) {
    return UnicodeText::ToUpper(UnderScoreBeforeCapitals(key));
}

} // namespace

std::string JsonHelper::ParseTabDelimited(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::string_view piece : Split(text, '\n')) {
        if (UnicodeText::Trim(piece).empty())
            continue;
        // Tabs at the ends are kept: a leading one marks an empty first cell.
        lines.push_back(UnicodeText::TrimExcept(piece, U'\t'));
    }

    std::string out(ARRAY_START);
    std::vector<std::string> keys;
    std::size_t headerIndex = 0;
    if (!lines.empty()) {
        // One cell reading exactly "int" or "string" marks the first line as the type line and
        // moves the header to the second. The lines "int, string", "id, name" and "1, Bob" give
        // [{"id":1,"name":"Bob"}].
        for (std::string_view cell : Cells(lines[0]))
            if (cell == "int" || cell == "string") {
                headerIndex = 1;
                break;
            }
    }
    // Empty text or a lone type line leaves no header; the row loop then has nothing to do and the
    // result is "[]".
    if (headerIndex < lines.size())
        for (std::string_view cell : Cells(lines[headerIndex]))
            keys.push_back(StringExtention::EscapeStringValue(cell));

    bool firstRow = true;
    for (std::size_t i = headerIndex + 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> cells = Cells(lines[i]);
        if (!firstRow)
            out += ',';
        firstRow = false;
        out += '{';
        bool firstPair = true;
        // Cells and keys pair by position: cells beyond the last key are dropped, and a short line
        // just has fewer pairs.
        for (std::size_t k = 0; k < cells.size() && k < keys.size(); ++k) {
            if (cells[k].empty() || keys[k].empty())
                continue;
            // The first columns may be skipped as empty, so the comma depends on whether a pair
            // was written and not on k.
            if (!firstPair)
                out += ',';
            firstPair = false;
            out += '"';
            out += keys[k];
            out += "\":";
            AppendValue(out, cells[k]);
        }
        out += '}';
    }
    out += ARRAY_END;
    return out;
}

std::string JsonHelper::SnakeToCamel(std::string_view value) {
    return RewriteKeys(value, SnakeToCamelReplacer);
}

std::string JsonHelper::CamelToSnakeLower(std::string_view value) {
    return RewriteKeys(value, CamelToSnakeLowerReplacer);
}

std::string JsonHelper::CamelToSnakeUpper(std::string_view value) {
    return RewriteKeys(value, CamelToSnakeUpperReplacer);
}

std::string JsonHelper::ApplyNamingPolicy(std::string_view text, FieldNamingPolicy policy) {
    switch (policy) {
    case FieldNamingPolicy::CAMEL_TO_SNAKE_UPPER:
        return CamelToSnakeUpper(text);
    case FieldNamingPolicy::CAMEL_TO_SNAKE_LOWER:
        return CamelToSnakeLower(text);
    case FieldNamingPolicy::SNAKE_TO_CAMEL:
        return SnakeToCamel(text);
    case FieldNamingPolicy::NONE:
        break;
    }
    return std::string(text);
}

bool JsonHelper::IsBareArray(std::string_view text) {
    // Nothing is trimmed here, so a space or line break outside the brackets makes this false and
    // FromJson reads the text as a finished wrapper.
    return !text.empty() && text.front() == ARRAY_START.front() && text.back() == ARRAY_END.front();
}

void JsonHelper::LogReadError(const std::exception& error, std::string_view wrapped) {
    // The stack is captured in FromJson's handler, after unwinding, so it shows who asked for the
    // table and not where the reader failed.
    eng::Log::Error("Exception : {}\n{}\n{}", error.what(), eng::StackTrace::Capture(), wrapped);
}

} // namespace OmbrixKit
