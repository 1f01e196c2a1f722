#pragma once
// Flat 2D draw data in frame pixels (origin bottom-left, y up): textured, coloured triangles in runs
// that share a texture. The UI layer fills one each frame; UiRenderer draws it. Its buffers are kept
// between frames, so a steady frame allocates nothing.
#include <cstdint>
#include <vector>

namespace eng {

struct DrawVertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    std::uint32_t rgba = 0xffffffffu; // red in the lowest byte
};

struct DrawCommand {
    std::uint32_t texture = 0; // an id of the frame's TextureSet
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct DrawList2D {
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    // Four corners in order around the quad (two triangles 0-1-2 and 0-2-3).
    void AddQuad(std::uint32_t texture, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                 const DrawVertex& d) {
        if (commands.empty() || commands.back().texture != texture)
            commands.push_back(DrawCommand{texture, static_cast<std::uint32_t>(indices.size()), 0});
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back(a);
        vertices.push_back(b);
        vertices.push_back(c);
        vertices.push_back(d);
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(base + i);
        commands.back().indexCount += 6;
    }
};

} // namespace eng
