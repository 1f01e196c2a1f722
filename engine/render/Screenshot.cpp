/*
 * Holds the pixels of a drawn frame, checks their count once on construction, and reads single
 * pixels or writes a PNG from them.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include <stdexcept>

namespace eng {

Screenshot::Screenshot(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    // The negative checks come first, since a negative size cast to size_t would wrap; the count
    // is read from rgba_ because rgba is already moved from.
    if (width < 0 || height < 0 ||
        rgba_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw std::invalid_argument("a screenshot's pixels do not match its size");
}

Color Screenshot::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return Color::Clear();
    // In a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    const auto channel = [&](std::size_t i) { return static_cast<float>(rgba_[at + i]) / 255.0f; };
    return Color(channel(0), channel(1), channel(2), channel(3));
}

bool Screenshot::SavePng(const std::filesystem::path& path) const {
    if (width_ == 0 || height_ == 0)
        return false;
    return stbi_write_png(path.string().c_str(), width_, height_, 4, rgba_.data(), width_ * 4) != 0;
}

} // namespace eng
