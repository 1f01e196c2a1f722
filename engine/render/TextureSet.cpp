/*
 * Stores pictures in a vector whose index is the id.
 */
#include "engine/render/TextureSet.h"

#include <stdexcept>

namespace eng {

TextureSet::TextureSet() {
    // Takes index 0, so the first Add returns 1.
    images_.push_back(TextureImage{1, 1, {255, 255, 255, 255}, 1});
}

std::uint32_t TextureSet::Add(TextureImage image) {
    images_.push_back(std::move(image));
    return static_cast<std::uint32_t>(images_.size() - 1);
}

// The pointer lasts until the next Add, which may move the images.
const TextureImage* TextureSet::Find(std::uint32_t id) const {
    return id < images_.size() ? &images_[id] : nullptr;
}

// Callers must raise version after changing pixels, or the renderer keeps its old upload.
TextureImage& TextureSet::Edit(std::uint32_t id) {
    if (id >= images_.size())
        throw std::out_of_range("no texture of this id");
    return images_[id];
}

} // namespace eng
