#pragma once
// Draws 2D draw data over the frame: alpha-blended, no depth, pixel coordinates with the origin at the
// bottom-left. Textures are uploaded from the TextureSet when they are new or changed. Needs the
// presenter's GL context current for its whole life.
#include "engine/render/DrawList2D.h"
#include "engine/render/TextureSet.h"

#include <vector>

namespace eng {

class UiRenderer {
public:
    // Throws PresenterError when the driver refuses the shader.
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Into the bound frame buffer of this size.
    void Draw(const DrawList2D& list, const TextureSet& textures, int width, int height);

private:
    struct GpuTexture {
        unsigned name = 0;
        std::uint64_t version = 0;
    };
    unsigned Texture(const TextureSet& textures, std::uint32_t id);

    unsigned program_ = 0;
    int screen_ = -1;
    unsigned vertexArray_ = 0;
    unsigned vertices_ = 0;
    unsigned indices_ = 0;
    std::vector<GpuTexture> textures_;
};

} // namespace eng
