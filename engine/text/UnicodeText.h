#pragma once
// Unicode services for UTF-8 texts: white space, general categories and letter case. Case rules are
// the invariant ones (no language-specific mappings) and map one code point to one code point.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

class UnicodeText {
public:
    // The code point at `pos`, advancing `pos` past it. An ill-formed byte sequence gives U+FFFD with
    // `wellFormed` false, and `pos` moves past the bad bytes.
    static char32_t NextCodePoint(std::string_view text, std::size_t& pos, bool& wellFormed);

    // The Unicode White_Space property: space, tab, line breaks, no-break spaces, ideographic space...
    static bool IsWhiteSpace(char32_t c);
    // General categories Sm, Sc, Sk and So.
    static bool IsSymbol(char32_t c);

    // Without leading and trailing white space.
    static std::string_view Trim(std::string_view text);
    // Trims white space but stops at `keep` on either side (a tab that separates cells).
    static std::string_view TrimExcept(std::string_view text, char32_t keep);

    static std::string ToLower(std::string_view text);
    static std::string ToUpper(std::string_view text);

    static bool IsWellFormed(std::string_view text);

    // Equal but for the case of ASCII letters (fixed words such as "true" and "NaN").
    static bool EqualsAsciiIgnoreCase(std::string_view a, std::string_view b);
};

} // namespace eng
