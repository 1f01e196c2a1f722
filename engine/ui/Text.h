#pragma once
// A UI text label: its UTF-8 string, whether markup tags in it are interpreted (rich text), its colour,
// font size (canvas units), alignment in its rectangle and line spacing. Glyphs come from the UI's
// default fonts (Hangul and Latin, with a fallback for other scripts), or from a font file it names
// (absolute, or under the content folder); a font file that cannot be read gives one error line naming
// it and placeholder boxes.
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/TextLayout.h"

#include <string>
#include <string_view>

namespace eng {

class Text final : public Graphic {
public:
    const std::string& Value() const { return value_; }
    // Assigns in place, so a label written every frame keeps its buffer.
    void Value(std::string_view value) { value_.assign(value); }
    bool RichText() const { return richText_; }
    void RichText(bool richText) { richText_ = richText; }
    float FontSize() const { return fontSize_; }
    void FontSize(float size) { fontSize_ = size; }
    TextAlignment Alignment() const { return alignment_; }
    void Alignment(TextAlignment alignment) { alignment_ = alignment; }
    const std::string& Font() const { return font_; }
    void Font(std::string_view file) {
        font_.assign(file);
        face_ = -2;
    }
    float LineSpacing() const { return lineSpacing_; }
    void LineSpacing(float spacing) { lineSpacing_ = spacing; }

    static constexpr auto Fields() {
        return Concat(Graphic::Fields(), FieldList{
                                             Tunable("Value", &Text::value_),
                                             Tunable("RichText", &Text::richText_),
                                             Tunable("FontSize", &Text::fontSize_),
                                             Tunable("Alignment", &Text::alignment_),
                                             Tunable("Font", &Text::font_),
                                             Tunable("LineSpacing", &Text::lineSpacing_),
                                         });
    }

    // The UI system's cache of the laid-out glyphs and of the font's face set (-2: not looked up).
    TextLayout& Layout() { return layout_; }
    int CachedFace() const { return face_; }
    void CachedFace(int face) { face_ = face; }

private:
    std::string value_;
    bool richText_ = true;
    float fontSize_ = 14.0f;
    TextAlignment alignment_ = TextAlignment::TopLeft;
    std::string font_;
    float lineSpacing_ = 1.0f;
    TextLayout layout_;
    int face_ = -2;
};

} // namespace eng
