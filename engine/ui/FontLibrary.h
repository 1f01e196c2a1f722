#pragma once
// Glyphs for UI texts, rasterised with stb_truetype once per font, pixel size and character, the first
// time a text needs them, into one atlas texture of the UI's TextureSet. Texts are rasterised at the
// pixel size they are drawn at (the canvas's scale included), so they stay sharp at every scale.
//
// A face set is a chain of font files tried in order for each character; the default chains start with
// a font that covers Hangul and Latin (fonts-nanum) and fall back to DejaVu for other scripts. A font file
// that cannot be read is reported once and its texts draw placeholder boxes.
#include "engine/render/TextureSet.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

struct GlyphInfo {
    float advance = 0;         // pixels
    int left = 0, top = 0;     // bitmap offset from the pen on the baseline (top is above it)
    int width = 0, height = 0; // bitmap size
    int ax = 0, ay = 0;        // atlas position
};

struct FontMetrics {
    float ascent = 0;  // pixels above the baseline
    float descent = 0; // pixels below it (negative)
    float lineGap = 0;
};

class FontLibrary {
public:
    explicit FontLibrary(TextureSet& textures);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face set for a text's font setting ("" is the default); Placeholder when its file is unreadable.
    int Face(std::string_view file);
    static constexpr int DefaultFace = 0;
    static constexpr int Placeholder = -1;
    // The bold variant of a face set (the default face has one; others are their own).
    int Bold(int face) const { return face == DefaultFace ? boldFace_ : face; }

    // Null for the placeholder face. Valid until the next call that adds a glyph.
    const GlyphInfo* Glyph(int face, int pixels, char32_t code);
    FontMetrics Metrics(int face, int pixels) const;

    std::uint32_t AtlasTexture() const { return atlas_; }
    // Grows when the atlas was cleared (it ran full): glyphs looked up before are gone.
    std::uint64_t Generation() const { return generation_; }
    int AtlasWidth() const;
    int AtlasHeight() const;

    // The files of the default chains.
    static const std::vector<std::string>& DefaultFiles();
    static const std::vector<std::string>& DefaultBoldFiles();
    static constexpr int MaxPixels = 512;

private:
    struct FontFile;
    struct FaceSet {
        std::vector<const FontFile*> chain;
    };
    const FontFile* Open(const std::string& path);
    int MakeFace(const std::vector<std::string>& files);
    bool Place(int width, int height, int& x, int& y);
    void ClearAtlas();

    TextureSet& textures_;
    std::uint32_t atlas_ = 0;
    std::map<std::string, std::unique_ptr<FontFile>, std::less<>> files_;
    std::vector<FaceSet> faces_;
    std::map<std::string, int, std::less<>> faceByName_;
    int boldFace_ = 0;
    std::unordered_map<std::uint64_t, GlyphInfo> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::uint64_t generation_ = 1;
    std::vector<std::uint8_t> scratch_;
};

} // namespace eng
