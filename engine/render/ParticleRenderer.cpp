/*
 * Draws particles as camera-facing squares in a single draw call. Draw takes the main camera's
 * axes, expands each particle of the enabled systems into six coloured corners on the CPU, uploads
 * the whole batch and draws it with blending. The program, vertex array and buffer are made once
 * in the constructor and reused. The GL state Draw switches on is switched off again at its end,
 * so later passes do not inherit it.
 */
#include "engine/render/ParticleRenderer.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlProgram.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace eng {
namespace {

constexpr const char* VertexSource = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 colour;
uniform mat4 viewProjection;
out vec4 tint;
void main() {
    tint = colour;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

constexpr const char* FragmentSource = R"(#version 330 core
in vec4 tint;
out vec4 fragment;
void main() {
    fragment = tint;
}
)";

// Three for position and four for colour. The stride, the colour offset and the vertex count all
// depend on this layout, so PushCorner and the attribute setup must change together.
constexpr int FloatsPerCorner = 7;

void PushCorner(std::vector<float>& out, Vector3 p, const Color& c) {
    out.insert(out.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a});
}

} // namespace

ParticleRenderer::ParticleRenderer() {
    // Comes first because it can throw: the destructor does not run for a half-built object, and
    // at this point there is nothing else to release.
    program_ = LinkGlProgram(VertexSource, FragmentSource, "particle shader");
    viewProjection_ = glGetUniformLocation(program_, "viewProjection");
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glEnableVertexAttribArray(0);
    // Records the buffer bound at this moment in the vertex array, so the buffer must be bound
    // before the attributes are described. Corners are 28 bytes apart, with the colour 12 bytes
    // in.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, FloatsPerCorner * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, FloatsPerCorner * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

ParticleRenderer::~ParticleRenderer() {
    if (vertices_)
        glDeleteBuffers(1, &vertices_);
    if (vertexArray_)
        glDeleteVertexArrays(1, &vertexArray_);
    if (program_)
        glDeleteProgram(program_);
}

void ParticleRenderer::Draw(const World& world, int width, int height) {
    const Camera* camera = Camera::Main(world);
    if (!camera)
        return;
    const Transform& eye = camera->GetTransform();
    // The camera's own right and up span every square, so no per-particle rotation is needed to
    // face the view plane.
    const Vector3 right = eye.Right();
    const Vector3 up = eye.Up();
    batch_.clear();
    world.FindObjectsOfType(systems_);
    for (const ParticleSystem* system : systems_) {
        if (!system->Enabled())
            continue;
        for (const Particle& p : system->Particles()) {
            // Corners lie half a size from the centre each way, so a size of 2 gives a square from
            // -1 to +1 along both axes.
            const float half = 0.5f * system->SizeOf(p);
            const Color c = system->ColorOf(p);
            const Vector3 r = right * half;
            const Vector3 u = up * half;
            const Vector3 a = p.position - r - u, b = p.position + r - u, d = p.position - r + u,
                          e = p.position + r + u;
            // Two triangles, a-b-e and a-e-d, share the diagonal from lower left (a) to upper
            // right (e).
            PushCorner(batch_, a, c);
            PushCorner(batch_, b, c);
            PushCorner(batch_, e, c);
            PushCorner(batch_, a, c);
            PushCorner(batch_, e, c);
            PushCorner(batch_, d, c);
        }
    }
    if (batch_.empty())
        return;
    // A height of 0 is taken as 1 to avoid dividing by zero.
    const float aspect = static_cast<float>(width) / static_cast<float>(height > 0 ? height : 1);
    const Matrix4x4 viewProjection = camera->ProjectionMatrix(aspect) * camera->WorldToCameraMatrix();
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Particles are tested against the shapes' depth but write none, so a see-through square does
    // not cut out the particles behind it.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    // No transpose, since Matrix4x4 already stores column after column.
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.m.data());
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    // Replaces the buffer's whole store each frame, so the batch may grow or shrink freely.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(float)), batch_.data(),
                 GL_STREAM_DRAW);
    // One particle adds 42 floats, which makes 6 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size() / FloatsPerCorner));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    // Must be turned back on: a depth clear obeys this mask too, so leaving it off would keep old
    // depth in the next frame.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

} // namespace eng
