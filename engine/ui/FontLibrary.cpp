/*
 * Turns a font setting into a face index and a character into a rectangle of one shared atlas.
 * Face opens the files and builds a chain; Glyph searches that chain, rasterises on a cache miss
 * and copies the pixels to where Place found room. Files, names and glyphs are each cached by key,
 * and failed opens are cached too. When the atlas can grow no further it is cleared and the
 * generation rises, so a caller must look up again any glyph it got under an older generation.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace eng {
namespace {

constexpr int AtlasWidthPixels = 1024;
constexpr int StartHeight = 512;
constexpr int MaxHeight = 4096;
// The empty pixel to the right of and below each glyph keeps it apart from its neighbours in the
// atlas.
constexpr int Padding = 1;

// Packs the code into the low 24 bits, the pixel size into the next 16 and the face above them.
// Glyph clamps the size to MaxPixels first, so it cannot spill into the face bits. Face 1 at 32
// pixels with code 0x41 gives 0x10020000041.
std::uint64_t Key(int face, int pixels, char32_t code) {
    return (static_cast<std::uint64_t>(face) << 40) | (static_cast<std::uint64_t>(pixels) << 24) |
           static_cast<std::uint64_t>(code & 0xffffffu);
}

} // namespace

// The info points into bytes, so the bytes must stay unchanged for as long as it is used. The map
// holds each FontFile through a unique_ptr, which keeps the raw pointers in the face chains valid
// while entries are added.
struct FontLibrary::FontFile {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

const std::vector<std::string>& FontLibrary::DefaultFiles() {
    static const std::vector<std::string> files{"/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
                                                "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    return files;
}

const std::vector<std::string>& FontLibrary::DefaultBoldFiles() {
    static const std::vector<std::string> files{"/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf",
                                                "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    return files;
}

FontLibrary::FontLibrary(TextureSet& textures) : textures_(textures) {
    // The pixels come with the first glyph: a world without texts keeps no atlas.
    TextureImage atlas;
    atlas.width = AtlasWidthPixels;
    atlas.height = StartHeight;
    atlas_ = textures_.Add(std::move(atlas));
    faces_.push_back({}); // the default face, opened on first use
    faces_.push_back({});
    // Slots 0 and 1 are reserved here so that the default and bold indices are fixed before any
    // file is opened. Until Face is called with an empty name their chains are empty, and Glyph
    // returns null for them.
    boldFace_ = 1;
}

FontLibrary::~FontLibrary() = default;

int FontLibrary::AtlasWidth() const {
    return textures_.Find(atlas_)->width;
}

int FontLibrary::AtlasHeight() const {
    return textures_.Find(atlas_)->height;
}

// Returns null for an unreadable file and stores that null under the path, so the error is logged
// once and the disk is not tried again.
const FontLibrary::FontFile* FontLibrary::Open(const std::string& path) {
    if (auto it = files_.find(path); it != files_.end())
        return it->second.get();
    auto file = std::make_unique<FontFile>();
    std::ifstream in(path, std::ios::binary);
    if (in)
        file->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const bool ok =
        !file->bytes.empty() && stbtt_GetFontOffsetForIndex(file->bytes.data(), 0) >= 0 &&
        stbtt_InitFont(&file->info, file->bytes.data(), stbtt_GetFontOffsetForIndex(file->bytes.data(), 0));
    if (!ok) {
        Log::Error("The font file {} cannot be read; its texts show placeholders", path);
        file.reset();
    }
    const FontFile* result = file.get();
    files_.emplace(path, std::move(file));
    return result;
}

// Skips unreadable files and fails only when none is left. Faces are appended and never removed,
// so an index handed out stays valid.
int FontLibrary::MakeFace(const std::vector<std::string>& files) {
    FaceSet set;
    for (const std::string& f : files)
        if (const FontFile* file = Open(f))
            set.chain.push_back(file);
    if (set.chain.empty())
        return Placeholder;
    faces_.push_back(std::move(set));
    return static_cast<int>(faces_.size() - 1);
}

int FontLibrary::Face(std::string_view file) {
    const auto found = faceByName_.find(file);
    if (found != faceByName_.end())
        return found->second;
    int face = Placeholder;
    if (file.empty()) {
        const int regular = MakeFace(DefaultFiles());
        const int bold = MakeFace(DefaultBoldFiles());
        if (regular != Placeholder) {
            // The chains are copied into the reserved slots, which makes DefaultFace and boldFace_
            // usable. Without a readable bold file the bold slot gets the regular chain.
            faces_[DefaultFace] = faces_[static_cast<std::size_t>(regular)];
            faces_[static_cast<std::size_t>(boldFace_)] =
                faces_[static_cast<std::size_t>(bold != Placeholder ? bold : regular)];
            face = DefaultFace;
        }
    } else {
        std::filesystem::path path(file);
        if (path.is_relative())
            path = Content::Root() / path;
        std::vector<std::string> chain{path.string()};
        // Characters the named font lacks come from the default chain.
        if (Open(chain[0]))
            for (const std::string& f : DefaultFiles())
                chain.push_back(f);
        face = Open(chain[0]) ? MakeFace(chain) : Placeholder;
    }
    // Placeholder is remembered as well, so a failed name is answered from the map next time.
    faceByName_.emplace(std::string(file), face);
    return face;
}

// Only the first font of the chain sets the line metrics, even when a glyph comes from a later
// one. A face without fonts gets fixed proportions: at 20 pixels, an ascent of 16 and a descent of
// -4.
FontMetrics FontLibrary::Metrics(int face, int pixels) const {
    if (face < 0 || static_cast<std::size_t>(face) >= faces_.size() ||
        faces_[static_cast<std::size_t>(face)].chain.empty())
        return {static_cast<float>(pixels) * 0.8f, -static_cast<float>(pixels) * 0.2f, 0.0f};
    const stbtt_fontinfo& info = faces_[static_cast<std::size_t>(face)].chain.front()->info;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixels));
    return {static_cast<float>(ascent) * scale, static_cast<float>(descent) * scale,
            static_cast<float>(gap) * scale};
}

// Keeps the height the atlas has grown to and restarts the shelves at the top. Every GlyphInfo
// pointer handed out before is dangling afterwards.
void FontLibrary::ClearAtlas() {
    glyphs_.clear();
    TextureImage& atlas = textures_.Edit(atlas_);
    std::fill(atlas.rgba.begin(), atlas.rgba.end(), std::uint8_t{0});
    ++atlas.version;
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
}

// Packs glyphs left to right on shelves as tall as their tallest glyph plus padding. A 10x12 glyph
// lands at (0, 0) and an 8x15 one at (11, 0); the shelf is then 16 high, so the next one starts at
// y = 16. False means the glyph is too wide or the height limit is reached.
bool FontLibrary::Place(int width, int height, int& x, int& y) {
    TextureImage& atlas = textures_.Edit(atlas_);
    if (atlas.rgba.empty())
        atlas.rgba.assign(static_cast<std::size_t>(atlas.width * atlas.height * 4), 0);
    if (width + Padding > atlas.width)
        return false;
    if (shelfX_ + width + Padding > atlas.width) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    while (shelfY_ + height + Padding > atlas.height) {
        if (atlas.height * 2 > MaxHeight)
            return false;
        // Rows are kept from the top, so growing the atlas keeps every glyph where it was.
        atlas.height *= 2;
        // The width never changes, so the new rows are simply appended after the old pixels.
        atlas.rgba.resize(static_cast<std::size_t>(atlas.width * atlas.height * 4), 0);
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + Padding;
    shelfHeight_ = std::max(shelfHeight_, height + Padding);
    return true;
}

const GlyphInfo* FontLibrary::Glyph(int face, int pixels, char32_t code) {
    if (face < 0 || static_cast<std::size_t>(face) >= faces_.size() ||
        faces_[static_cast<std::size_t>(face)].chain.empty())
        return nullptr;
    // Clamped before the key is made, so all sizes above MaxPixels share one cached glyph.
    pixels = std::clamp(pixels, 1, MaxPixels);
    const std::uint64_t key = Key(face, pixels, code);
    if (auto it = glyphs_.find(key); it != glyphs_.end())
        return &it->second;

    const FaceSet& set = faces_[static_cast<std::size_t>(face)];
    // When no font in the chain has the character, the first font draws its index 0.
    const stbtt_fontinfo* info = &set.chain.front()->info;
    int index = 0;
    for (const FontFile* f : set.chain)
        if (int i = stbtt_FindGlyphIndex(&f->info, static_cast<int>(code)); i != 0) {
            info = &f->info;
            index = i;
            break;
        }
    // Index 0 is the font's own "missing character" box.
    const float scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(pixels));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info, index, &advance, &bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(info, index, scale, scale, &x0, &y0, &x1, &y1);
    GlyphInfo g;
    g.advance = static_cast<float>(advance) * scale;
    g.left = x0;
    // The bitmap box has y pointing down, while top counts upwards from the baseline: a y0 of -12
    // becomes a top of 12.
    g.top = -y0;
    g.width = x1 - x0;
    g.height = y1 - y0;
    // A glyph without pixels, such as a space, takes no atlas room but is still cached for its
    // advance.
    if (g.width > 0 && g.height > 0) {
        int ax = 0, ay = 0;
        if (!Place(g.width, g.height, ax, ay)) {
            // A full atlas is emptied and the glyph tried once more; a second failure means it
            // does not fit even an empty atlas.
            ClearAtlas();
            if (!Place(g.width, g.height, ax, ay))
                return nullptr;
        }
        g.ax = ax;
        g.ay = ay;
        scratch_.assign(static_cast<std::size_t>(g.width * g.height), 0);
        stbtt_MakeGlyphBitmap(info, scratch_.data(), g.width, g.height, g.width, scale, scale, index);
        TextureImage& atlas = textures_.Edit(atlas_);
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col) {
                const std::size_t at =
                    (static_cast<std::size_t>(ay + row) * static_cast<std::size_t>(atlas.width) +
                     static_cast<std::size_t>(ax + col)) *
                    4;
                // White with the coverage as alpha, so multiplying by a text's colour gives
                // exactly that colour.
                atlas.rgba[at] = atlas.rgba[at + 1] = atlas.rgba[at + 2] = 255;
                atlas.rgba[at + 3] = scratch_[static_cast<std::size_t>(row * g.width + col)];
            }
        // This also covers a height change made by Place, which does not raise the version itself.
        ++atlas.version;
    }
    return &glyphs_.emplace(key, g).first->second;
}

} // namespace eng
