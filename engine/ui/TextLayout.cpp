/*
 * Lays text out in two passes and caches the result. Update compares the input with the last key
 * and calls Build only on a difference. Build parses the text into spans, places glyphs on lines
 * while wrapping, then measures the lines and turns the placed glyphs into aligned quads. The
 * second pass has to wait, since alignment needs the final line widths and total height.
 */
#include "engine/ui/TextLayout.h"

#include "engine/text/UnicodeText.h"
#include "engine/ui/FontLibrary.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Words break at spaces; Hangul and CJK text may break before any character.
bool BreaksBefore(char32_t c) {
    return c >= 0x1100 && ((c <= 0x11ff) || (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xac00 && c <= 0xd7af) ||
                           (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef));
}

int PixelsFor(float size, float scale) {
    // Rounds to whole pixels: size 14 at scale 1.5 gives 21. Non-finite products are caught first,
    // because std::lround has no specified result for them.
    const float px = size * scale;
    if (!std::isfinite(px))
        return 1;
    return std::clamp(static_cast<int>(std::lround(px)), 1, FontLibrary::MaxPixels);
}

// Leaves out the text, which Update compares with its own copy. A NaN in the input never equals
// itself, so it forces a new layout on each call.
bool SameInput(const TextLayoutInput& a, const TextLayoutInput& b) {
    return a.richText == b.richText && a.fontSize == b.fontSize && a.scale == b.scale &&
           a.size.x == b.size.x && a.size.y == b.size.y && a.alignment == b.alignment &&
           a.lineSpacing == b.lineSpacing && a.face == b.face;
}

} // namespace

bool TextLayout::Update(FontLibrary& fonts, const TextLayoutInput& input) {
    if (built_ && atlasGeneration_ == fonts.Generation() && SameInput(input, input_) && *input.text == text_)
        return false;
    text_.assign(*input.text);
    input_ = input;
    // The caller's string may not outlive the call, so the pointer is dropped and text_ serves as
    // the key.
    input_.text = nullptr;
    // Building may clear a full atlas; then the next frame lays out again on the fresh one.
    atlasGeneration_ = fonts.Generation();
    Build(fonts, input);
    built_ = true;
    return true;
}

void TextLayout::Build(FontLibrary& fonts, const TextLayoutInput& in) {
    placed_.clear();
    lines_.clear();
    quads_.clear();
    extent_ = {};
    RichText::Parse(text_, in.richText, spans_);
    const float width = in.size.x;

    // One line exists from the start, so lines_.back() is valid even for empty text, whose extent
    // comes out as zero.
    lines_.push_back({});
    float pen = 0;
    int line = 0;
    std::size_t lineStart = 0; // first placed glyph of the line
    std::size_t breakAt = 0;   // a glyph the line may break before (0: none yet)
    bool hasBreak = false;
    // A line grows to the tallest font on it. Descent is taken with min because it lies below the
    // baseline as a negative number.
    const auto metricsInto = [&](Line& l, int face, int pixels) {
        const FontMetrics m = fonts.Metrics(face, pixels);
        l.ascent = std::max(l.ascent, m.ascent);
        l.descent = std::min(l.descent, m.descent);
        l.gap = std::max(l.gap, m.lineGap);
    };
    const auto newLine = [&] {
        lines_.push_back({});
        ++line;
        pen = 0;
        lineStart = placed_.size();
        hasBreak = false;
    };

    for (const RichSpan& span : spans_) {
        const int pixels = PixelsFor(span.size.value_or(in.fontSize), in.scale);
        const int face = span.bold ? fonts.Bold(in.face) : in.face;
        metricsInto(lines_.back(), face, pixels);
        std::size_t pos = span.begin;
        while (pos < span.end) {
            bool wellFormed = true;
            // The view starts at the beginning of the text so that pos stays an absolute offset,
            // and ends with the span so that decoding cannot run into a tag.
            const std::string_view rest(text_.data(), span.end);
            const char32_t code = UnicodeText::NextCodePoint(rest, pos, wellFormed);
            if (code == U'\n') {
                newLine();
                // Gives the new line its height at once, so a blank line still takes up space.
                metricsInto(lines_.back(), face, pixels);
                continue;
            }
            // Carriage returns are dropped, which makes a CR LF pair a single break.
            if (code == U'\r')
                continue;
            const GlyphInfo* g = fonts.Glyph(face, pixels, code);
            const float advance = g ? g->advance : static_cast<float>(pixels) * 0.6f;
            // Wrap before a glyph that would cross the right edge, at the last break of the line.
            if (width > 0 && pen + advance > width + 0.01f && placed_.size() > lineStart && code != U' ') {
                // With width 100 and advances of 20, the third b of "aa bbb" would end at 120. The
                // break is at glyph 3, so the two placed b's move to x 0 and 20 on the new line
                // and the third follows at 40. Without a usable break the line splits at the
                // current glyph.
                const std::size_t from = hasBreak && breakAt > lineStart ? breakAt : placed_.size();
                newLine();
                // newLine set lineStart to the end of placed_, but the carried glyphs belong to
                // this line as well.
                lineStart = from;
                float x = 0;
                for (std::size_t i = from; i < placed_.size(); ++i) {
                    placed_[i].line = line;
                    placed_[i].x = x;
                    x += placed_[i].advance;
                    // Carried glyphs may be larger than the current span, and the new line must
                    // have room for them.
                    metricsInto(lines_.back(), placed_[i].bold ? fonts.Bold(in.face) : in.face,
                                placed_[i].pixels);
                }
                pen = x;
                metricsInto(lines_.back(), face, pixels);
            }
            if (code == U' ') {
                hasBreak = true;
                // The space itself is stored at placed_.size() below, so the break falls on the
                // glyph after it.
                breakAt = placed_.size() + 1;
            } else if (BreaksBefore(code)) {
                hasBreak = true;
                breakAt = placed_.size();
            }
            Placed p;
            p.code = code;
            p.x = pen;
            p.advance = advance;
            p.pixels = pixels;
            p.bold = span.bold;
            p.italic = span.italic;
            p.hasColor = span.color.has_value();
            p.color = span.color.value_or(eng::Color::White());
            p.line = line;
            placed_.push_back(p);
            pen += advance;
        }
    }

    // Line widths without trailing spaces.
    for (const Placed& p : placed_)
        if (p.code != U' ')
            lines_[static_cast<std::size_t>(p.line)].width =
                std::max(lines_[static_cast<std::size_t>(p.line)].width, p.x + p.advance);
    float total = 0;
    for (const Line& l : lines_)
        total += (l.ascent - l.descent + l.gap) * in.lineSpacing;
    float widest = 0;
    for (const Line& l : lines_)
        widest = std::max(widest, l.width);
    extent_ = {widest, total};

    // The enum runs row by row in threes: Right is 5, giving column 2 and row 1.
    const int column = static_cast<int>(in.alignment) % 3;
    const int row = static_cast<int>(in.alignment) / 3;
    // y points up, so this is the top edge of the text block. For height 100 and total 40 it is
    // 100, 70 or 40 for top, middle and bottom.
    const float blockTop = row == 0 ? in.size.y : row == 1 ? (in.size.y + total) * 0.5f : total;
    float y = std::round(blockTop);
    for (Line& l : lines_) {
        // Only the baseline is rounded, not the running y, so rounding errors do not add up over
        // many lines.
        l.baseline = std::round(y - l.ascent);
        y -= (l.ascent - l.descent + l.gap) * in.lineSpacing;
    }
    for (const Placed& p : placed_) {
        if (p.code == U' ')
            continue;
        const Line& l = lines_[static_cast<std::size_t>(p.line)];
        // Negative for a centred or right-aligned line wider than the rectangle, which then sticks
        // out on the left.
        const float shift = column == 0   ? 0.0f
                            : column == 1 ? (in.size.x - l.width) * 0.5f
                                          : in.size.x - l.width;
        const float penX = std::round(shift + p.x);
        const float base = l.baseline;
        GlyphQuad q;
        q.hasColor = p.hasColor;
        q.color = p.color;
        q.shear = p.italic ? 0.2f : 0.0f;
        const int face = p.bold ? fonts.Bold(in.face) : in.face;
        if (const GlyphInfo* g = fonts.Glyph(face, p.pixels, p.code)) {
            // A glyph without pixels has already moved the pen and needs no quad.
            if (g->width <= 0 || g->height <= 0)
                continue;
            q.x0 = penX + static_cast<float>(g->left);
            q.x1 = q.x0 + static_cast<float>(g->width);
            q.y1 = base + static_cast<float>(g->top);
            q.y0 = q.y1 - static_cast<float>(g->height);
            q.ax = g->ax;
            q.ay = g->ay;
            q.aw = g->width;
            q.ah = g->height;
        } else {
            const float px = static_cast<float>(p.pixels);
            // The box is inset by 0.08 of the size on each side so that neighbours stay apart: at
            // 20 pixels the advance is 12, and the box runs from 1.6 to 10.4 and is 14 high.
            q.box = true;
            q.x0 = penX + px * 0.08f;
            q.x1 = penX + p.advance - px * 0.08f;
            q.y0 = base;
            q.y1 = base + px * 0.7f;
        }
        quads_.push_back(q);
    }
}

} // namespace eng
