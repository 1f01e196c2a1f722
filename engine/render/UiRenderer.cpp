/*
 * Draws a list of textured, tinted triangles over whatever the bound frame already holds. Draw
 * uploads the whole list's vertices and indices, then runs its commands in order, with Texture
 * binding each command's picture and uploading it when its version differs from the one on the
 * GPU. The GPU textures are kept per id between frames and freed in the destructor, which needs
 * the GL context current.
 */
#include "engine/render/UiRenderer.h"

#include "engine/render/GlApi.h"
#include "engine/render/GlProgram.h"

#include <cstddef>

namespace eng {
namespace {

// Maps pixel positions to clip space: on a 1280 x 720 screen (0, 0) becomes (-1, -1) and (640,
// 360) becomes (0, 0).
constexpr const char* VertexSource = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform vec2 screen;
out vec2 texCoord;
out vec4 tint;
void main() {
    texCoord = uv;
    tint = colour;
    gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* FragmentSource = R"(#version 330 core
in vec2 texCoord;
in vec4 tint;
uniform sampler2D picture;
out vec4 fragment;
void main() {
    fragment = texture(picture, texCoord) * tint;
}
)";

} // namespace

UiRenderer::UiRenderer() {
    program_ = LinkGlProgram(VertexSource, FragmentSource, "UI shader");
    screen_ = glGetUniformLocation(program_, "screen");
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glGenBuffers(1, &indices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                          reinterpret_cast<const void*>(offsetof(DrawVertex, u)));
    glEnableVertexAttribArray(2);
    // Four bytes normalized to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DrawVertex),
                          reinterpret_cast<const void*>(offsetof(DrawVertex, rgba)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

UiRenderer::~UiRenderer() {
    for (GpuTexture& t : textures_)
        if (t.name)
            glDeleteTextures(1, &t.name);
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
}

// Leaves the texture bound as well as returning its name; Draw relies on the binding. Textures are
// cached by id alone, so ids must keep coming from the same set.
unsigned UiRenderer::Texture(const TextureSet& textures, std::uint32_t id) {
    const TextureImage* image = textures.Find(id);
    const auto whole = [](const TextureImage& i) {
        return i.width > 0 && i.height > 0 &&
               i.rgba.size() >= static_cast<std::size_t>(i.width) * static_cast<std::size_t>(i.height) * 4;
    };
    // A picture without (all its) pixels draws white rather than reading past them.
    if (!image || !whole(*image))
        image = textures.Find(TextureSet::White);
    if (textures_.size() <= id)
        textures_.resize(id + 1);
    // Taken after the resize, which may move the elements.
    GpuTexture& t = textures_[id];
    if (!t.name) {
        glGenTextures(1, &t.name);
        glBindTexture(GL_TEXTURE_2D, t.name);
        // The default minifying filter needs mipmaps, which are not made here; without this the
        // texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, t.name);
    if (t.version != image->version) {
        t.version = image->version;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->rgba.data());
    }
    return t.name;
}

void UiRenderer::Draw(const DrawList2D& list, const TextureSet& textures, int width, int height) {
    if (list.commands.empty() || width <= 0 || height <= 0)
        return;
    glViewport(0, 0, width, height);
    // With no depth test, later commands cover earlier ones, and without culling triangles may
    // wind either way.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the frame stays opaque: a half-clear quad over alpha 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(screen_, static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(DrawVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    // Goes to indices_, whose binding comes with the vertex array bound above.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)), list.indices.data(),
                 GL_STREAM_DRAW);
    for (const DrawCommand& c : list.commands) {
        Texture(textures, c.texture);
        // The offset is in bytes: firstIndex 6 starts at byte 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(c.firstIndex) * sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glDisable(GL_BLEND);
}

} // namespace eng
