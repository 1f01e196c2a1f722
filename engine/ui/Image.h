#pragma once
// A UI image: its RectTransform filled with a sprite (a PNG under the content folder, "Sprites/Knob.png")
// tinted by its colour, or with the plain colour when it names none. A sprite that cannot be read gives
// one error line naming it and a placeholder picture.
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class Image final : public Graphic {
public:
    const std::string& Sprite() const { return sprite_; }
    void Sprite(std::string_view path) {
        sprite_.assign(path);
        texture_ = NoTexture;
    }

    static constexpr auto Fields() {
        return Concat(Graphic::Fields(), FieldList{Tunable("Sprite", &Image::sprite_)});
    }

    // The UI system's texture for the sprite, looked up once per sprite path.
    static constexpr std::uint32_t NoTexture = 0xffffffffu;
    std::uint32_t CachedTexture() const { return texture_; }
    void CachedTexture(std::uint32_t id) { texture_ = id; }

private:
    std::string sprite_;
    std::uint32_t texture_ = NoTexture;
};

} // namespace eng
