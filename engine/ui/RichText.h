#pragma once
// Markup of UI texts: <b>, <i>, <color=...> and <size=...> with their closing tags. Parsing yields
// spans of the source text with the style in force; tags that are interpreted never appear in a span.
// A tag that is not one of these, a value that cannot be read, or a closing tag without its opening
// one is ordinary text. A tag still open at the end holds to the end.
#include "engine/core/Color.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace eng {

struct RichSpan {
    std::size_t begin = 0; // byte offsets into the source
    std::size_t end = 0;
    bool bold = false;
    bool italic = false;
    std::optional<eng::Color> color;
    std::optional<float> size; // font size in canvas units
};

class RichText {
public:
    // Clears `out` and fills it; with `interpret` false the whole text is one plain span. Keeps the
    // vector's storage, so a caller that reuses it allocates nothing once it has grown.
    static void Parse(std::string_view text, bool interpret, std::vector<RichSpan>& out);
    // "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white, black, yellow, cyan,
    // magenta, grey, gray, orange, purple, brown, lightblue), optionally in double quotes.
    static std::optional<eng::Color> ParseColor(std::string_view value);
    // The largest font size a <size> tag may ask for; larger values are text, not a tag.
    static constexpr float MaxSize = 1000.0f;
};

} // namespace eng
