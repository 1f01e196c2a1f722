/*
 * Counts and cuts text for a typing effect, where tags take no typing time and a character is one
 * UTF-8 code point. VisibleLength and Prefix skip tags through the same TagAt, so their counts
 * agree. Prefix copies up to the cut and then closes the tags still open there, so that a partial
 * text stays balanced.
 */
#include "engine/tween/RichTextTyping.h"

#include <cstdint>

namespace eng {
namespace {

// Bytes of the form 10xxxxxx continue a character; counting the others counts code points.
bool IsContinuationByte(char c) {
    return (static_cast<std::uint8_t>(c) & 0xC0u) == 0x80u;
}

bool IsNameStart(char c) {
    // '#' admits tags such as <#ff8800>, whose name is the whole "#ff8800". A space after '<'
    // makes it plain text, as in "a < b".
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '#';
}

struct Tag {
    std::size_t length = 0; // 0: not a tag
    bool closing = false;
    std::string_view name;
};

// The tag that starts at `at`, if one does: '<', an optional '/', a name, then anything up to '>'.
Tag TagAt(std::string_view text, std::size_t at) {
    if (text[at] != '<')
        return {};
    std::size_t i = at + 1;
    const bool closing = i < text.size() && text[i] == '/';
    if (closing)
        ++i;
    if (i >= text.size() || !IsNameStart(text[i]))
        return {};
    const std::size_t nameStart = i;
    while (i < text.size() && text[i] != '>' && text[i] != '=' && text[i] != ' ' && text[i] != '<')
        ++i;
    const std::string_view name = text.substr(nameStart, i - nameStart);
    while (i < text.size() && text[i] != '>' && text[i] != '<')
        ++i;
    // Another '<' or the end of the text came first, so the '<' at `at` is shown as an ordinary
    // character.
    if (i >= text.size() || text[i] != '>')
        return {};
    return {i + 1 - at, closing, name};
}

// Whether the opening tag named `name` that ends at `from` is closed later in the text.
bool IsClosedLater(std::string_view text, std::size_t from, std::string_view name) {
    // Counts nested tags of the same name: in "<b>x<b>y</b>" the closing tag belongs to the inner
    // one, so the outer counts as unclosed.
    int depth = 0;
    for (std::size_t i = from; i < text.size();) {
        const Tag tag = TagAt(text, i);
        if (tag.length == 0) {
            ++i;
            continue;
        }
        if (tag.name == name) {
            if (!tag.closing)
                ++depth;
            else if (depth-- == 0)
                return true;
        }
        i += tag.length;
    }
    return false;
}

} // namespace

int RichTextTyping::VisibleLength(std::string_view text, bool richText) {
    int count = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (richText) {
            if (const Tag tag = TagAt(text, i); tag.length != 0) {
                i += tag.length;
                continue;
            }
        }
        if (!IsContinuationByte(text[i]))
            ++count;
        ++i;
    }
    return count;
}

void RichTextTyping::Prefix(std::string_view text, int count, bool richText, std::string& out) {
    // `text` must not be a view into `out`, whose contents go here.
    out.clear();
    // The full text is copied as it stands, trailing and unclosed tags included.
    if (count >= VisibleLength(text, richText)) {
        out.append(text);
        return;
    }
    // Names of the tags open at the cut that the full text closes, innermost last.
    std::string_view open[32];
    std::size_t openCount = 0;
    int shown = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (richText) {
            if (const Tag tag = TagAt(text, i); tag.length != 0) {
                // Tags after the last shown character are left out. For "<b>Hi</b>!" and a count
                // of 2 the copy stops at "</b>", and the loop at the end supplies it.
                if (shown >= count)
                    break;
                if (tag.closing) {
                    // Searches from the innermost tag outwards and removes just the match, so
                    // "<b><i></b>" leaves "i" open.
                    for (std::size_t k = openCount; k-- > 0;)
                        if (open[k] == tag.name) {
                            for (std::size_t m = k; m + 1 < openCount; ++m)
                                open[m] = open[m + 1];
                            --openCount;
                            break;
                        }
                } else if (openCount < std::size(open) && IsClosedLater(text, i + tag.length, tag.name)) {
                    open[openCount++] = tag.name;
                }
                out.append(text.substr(i, tag.length));
                i += tag.length;
                continue;
            }
        }
        if (!IsContinuationByte(text[i])) {
            // Tested on lead bytes alone, so the remaining bytes of the last character still get
            // through and it is not split.
            if (shown == count)
                break;
            ++shown;
        }
        out.push_back(text[i]);
        ++i;
    }
    // Innermost first, so the added closing tags nest properly.
    for (std::size_t k = openCount; k-- > 0;) {
        out.append("</");
        out.append(open[k]);
        out.push_back('>');
    }
}

} // namespace eng
