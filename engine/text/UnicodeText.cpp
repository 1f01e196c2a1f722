/*
 * Walks UTF-8 text by code point with ICU's macros and answers questions about white space,
 * symbols and case. NextCodePoint is the shared decoder: the case mappings reach it through
 * MapCodePoints, and IsWellFormed calls it directly. Trimming decodes for itself because it also
 * has to walk backwards. Offsets are 32-bit inside ICU, so a text must be shorter than 2 GiB.
 */
#include "engine/text/UnicodeText.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace eng {
namespace {

void Append(std::string& out, char32_t c) {
    char buf[U8_MAX_LENGTH];
    std::int32_t len = 0;
    // Every code point that reaches here came from a well-formed sequence, so it always encodes.
    U8_APPEND_UNSAFE(buf, len, static_cast<UChar32>(c));
    out.append(buf, static_cast<std::size_t>(len));
}

template <class Map>
std::string MapCodePoints(std::string_view text, Map map) {
    std::string out;
    // A starting size only: a mapping can change the byte length, as when the two-byte dotless ı
    // becomes the one-byte I.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        bool ok = true;
        const char32_t c = UnicodeText::NextCodePoint(text, pos, ok);
        if (ok)
            Append(out, map(c));
        else
            out.append(text.substr(start, pos - start)); // ill-formed bytes pass through as they are
    }
    return out;
}

} // namespace

// `pos` must be below the text's size, because U8_NEXT reads a byte before it checks anything. It
// sets `c` negative for an ill-formed sequence.
char32_t UnicodeText::NextCodePoint(std::string_view text, std::size_t& pos, bool& wellFormed) {
    std::int32_t i = static_cast<std::int32_t>(pos);
    const auto length = static_cast<std::int32_t>(text.size());
    UChar32 c = 0;
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, length, c);
    pos = static_cast<std::size_t>(i);
    wellFormed = c >= 0;
    return wellFormed ? static_cast<char32_t>(c) : U'\uFFFD';
}

bool UnicodeText::IsWhiteSpace(char32_t c) {
    return u_isUWhiteSpace(static_cast<UChar32>(c));
}

bool UnicodeText::IsSymbol(char32_t c) {
    // The mask has one bit per general category, so a single AND tests all four symbol categories.
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_S_MASK) != 0;
}

std::string_view UnicodeText::Trim(std::string_view text) {
    // NUL is not white space and would stop the trim anyway, so as `keep` it changes nothing.
    return TrimExcept(text, U'\0');
}

// The result is a view into `text` and lives no longer than its bytes. Ill-formed bytes stop the
// trim and are kept.
std::string_view UnicodeText::TrimExcept(std::string_view text, char32_t keep) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    std::int32_t begin = 0;
    auto end = static_cast<std::int32_t>(text.size());
    while (begin < end) {
        std::int32_t next = begin;
        UChar32 c = 0;
        U8_NEXT(bytes, next, end, c);
        if (c < 0 || static_cast<char32_t>(c) == keep || !u_isUWhiteSpace(c))
            break;
        begin = next;
    }
    // Bounded by the new `begin`, so a text of white space alone ends as an empty view.
    while (end > begin) {
        std::int32_t prev = end;
        UChar32 c = 0;
        U8_PREV(bytes, begin, prev, c);
        if (c < 0 || static_cast<char32_t>(c) == keep || !u_isUWhiteSpace(c))
            break;
        end = prev;
    }
    return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

std::string UnicodeText::ToLower(std::string_view text) {
    return MapCodePoints(
        text, [](char32_t c) { return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c))); });
}

std::string UnicodeText::ToUpper(std::string_view text) {
    return MapCodePoints(
        text, [](char32_t c) { return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c))); });
}

// Relies on the flag, not the returned code point, since a properly encoded U+FFFD is valid text.
bool UnicodeText::IsWellFormed(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        bool ok = true;
        NextCodePoint(text, pos, ok);
        if (!ok)
            return false;
    }
    return true;
}

bool UnicodeText::EqualsAsciiIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // Bytes outside A to Z compare exactly, so "É" and "é" differ.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

} // namespace eng
