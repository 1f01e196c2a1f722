#pragma once
// A picture of one drawn frame: 8-bit RGBA, rows from the top of the frame down.
#include "engine/core/Color.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace eng {

class Screenshot {
public:
    Screenshot() = default;
    // `rgba` holds width * height * 4 bytes, the top row first.
    Screenshot(int width, int height, std::vector<std::uint8_t> rgba);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Rgba() const { return rgba_; }
    // The pixel at column x of row y, counted from the top-left corner; clear outside the picture.
    Color Pixel(int x, int y) const;

    // False when the file cannot be written.
    bool SavePng(const std::filesystem::path& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgba_;
};

} // namespace eng
