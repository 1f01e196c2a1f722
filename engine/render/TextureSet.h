#pragma once
// Pictures for 2D drawing, kept as 8-bit RGBA on the CPU and numbered from 1; UiRenderer uploads each
// one when its version changed. Id 0 is a single white pixel (untextured quads).
#include <cstdint>
#include <vector>

namespace eng {

struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes, the top row first (v = 0 at the top)
    std::uint64_t version = 1;      // grows with every change of the pixels
};

class TextureSet {
public:
    TextureSet();
    std::uint32_t Add(TextureImage image);
    // Null for an id the set never gave out.
    const TextureImage* Find(std::uint32_t id) const;
    TextureImage& Edit(std::uint32_t id);
    std::size_t Count() const { return images_.size(); }

    static constexpr std::uint32_t White = 0;

private:
    std::vector<TextureImage> images_;
};

} // namespace eng
