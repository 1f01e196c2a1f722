#pragma once
// A text laid out for drawing: glyph quads in screen pixels measured from the bottom-left corner of the
// text's rectangle, y up. Lines break at "\n" and, when a line is wider than the rectangle, before the
// word (or the Hangul or CJK character) that does not fit. The UI system keeps one per Text and lays it
// out again only when something it depends on changed.
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAlignment.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FontLibrary;

struct GlyphQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // pixels in the rectangle
    int ax = 0, ay = 0, aw = 0, ah = 0;   // the glyph's place in the atlas (pixels, rows from the top)
    float shear = 0;                      // italic: x shift per pixel of height above the bottom
    bool hasColor = false;                // a <color> tag's colour instead of the text's
    eng::Color color;
    bool box = false; // a placeholder for a font that could not be read
};

struct TextLayoutInput {
    const std::string* text = nullptr;
    bool richText = true;
    float fontSize = 14.0f; // canvas units
    float scale = 1.0f;     // screen pixels per canvas unit
    Vector2 size;           // the rectangle in screen pixels
    TextAlignment alignment = TextAlignment::TopLeft;
    float lineSpacing = 1.0f;
    int face = 0; // a face set of the font library
};

class TextLayout {
public:
    // Lays the text out again when the input or the font atlas changed; true when it did.
    bool Update(FontLibrary& fonts, const TextLayoutInput& input);
    const std::vector<GlyphQuad>& Quads() const { return quads_; }
    // The width of the widest line and the height of all lines, in pixels.
    Vector2 Extent() const { return extent_; }

private:
    struct Placed {
        char32_t code = 0;
        float x = 0; // pen position on its line
        float advance = 0;
        int pixels = 0;
        bool bold = false;
        bool italic = false;
        bool hasColor = false;
        eng::Color color;
        int line = 0;
    };
    struct Line {
        float width = 0;
        float ascent = 0;
        float descent = 0;
        float gap = 0;
        float baseline = 0;
    };
    void Build(FontLibrary& fonts, const TextLayoutInput& input);

    // The key of the last layout.
    std::string text_;
    TextLayoutInput input_;
    std::uint64_t atlasGeneration_ = 0;
    bool built_ = false;

    std::vector<RichSpan> spans_;
    std::vector<Placed> placed_;
    std::vector<Line> lines_;
    std::vector<GlyphQuad> quads_;
    Vector2 extent_;
};

} // namespace eng
