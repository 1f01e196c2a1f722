#pragma once
// The visible part of a line being typed. Characters are UTF-8 code points; with rich text, markup tags
// ("<b>", "<color=#ff0000>", "</b>") are not characters: every tag met before the cut is kept and the
// tags it leaves open are closed after it, so markup is applied and never typed out.
#include <string>
#include <string_view>

namespace eng {

struct RichTextTyping final {
    RichTextTyping() = delete;

    // How many characters typing `text` shows in the end.
    static int VisibleLength(std::string_view text, bool richText);
    // The first `count` characters of `text` into `out` (its buffer is reused).
    static void Prefix(std::string_view text, int count, bool richText, std::string& out);
};

} // namespace eng
