/*
 * Draws the world's mesh renderers as lit solid shapes. The constructor links one program and
 * uploads each shape's mesh once, so a frame only sets uniforms and issues one indexed draw per
 * renderer. Draw clears the frame first, even without a camera, then combines the camera's
 * matrices with each object's transform. Vertex arrays, buffers and the program belong to this
 * object and are freed through Release, which needs the same GL context current.
 */
#include "engine/render/ShapeRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlProgram.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShapeMesh.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <string>

namespace eng {
namespace {

constexpr const char* VertexSource = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat4 viewProjection;
uniform mat3 normalMatrix;
out vec3 worldNormal;
void main() {
    worldNormal = normalMatrix * normal;
    gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

constexpr const char* FragmentSource = R"(#version 330 core
in vec3 worldNormal;
uniform vec3 colour;
uniform vec3 towardsLight;
uniform float diffuse;
uniform float ambient;
out vec4 fragment;
void main() {
    float lit = max(dot(normalize(worldNormal), towardsLight), 0.0);
    fragment = vec4(colour * (ambient + diffuse * lit), 1.0);
}
)";

// Takes the upper-left 3x3 part and lays it out column by column, as GL expects without
// transposing: m(0, 1) lands in upper[3].
void UploadMat3(GLint location, const Matrix4x4& m) {
    float upper[9];
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            upper[c * 3 + r] = m(r, c);
    glUniformMatrix3fv(location, 1, GL_FALSE, upper);
}

} // namespace

ShapeRenderer::ShapeRenderer() {
    program_ = LinkGlProgram(VertexSource, FragmentSource, "shape shader");
    model_ = glGetUniformLocation(program_, "model");
    viewProjection_ = glGetUniformLocation(program_, "viewProjection");
    normalMatrix_ = glGetUniformLocation(program_, "normalMatrix");
    colour_ = glGetUniformLocation(program_, "colour");
    towardsLight_ = glGetUniformLocation(program_, "towardsLight");
    diffuse_ = glGetUniformLocation(program_, "diffuse");
    ambient_ = glGetUniformLocation(program_, "ambient");

    static_assert(sizeof(ShapeVertex) == 6 * sizeof(float), "vertices are uploaded as packed floats");
    for (MeshShape kind : {MeshShape::Box, MeshShape::Sphere, MeshShape::Capsule, MeshShape::Plane}) {
        const ShapeMesh mesh = ShapeMesh::Build(kind);
        // The enum value picks the slot, and Draw looks the shape up the same way.
        GpuShape& s = shapes_[static_cast<std::size_t>(kind)];
        glGenVertexArrays(1, &s.vertexArray);
        glBindVertexArray(s.vertexArray);
        glGenBuffers(1, &s.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(ShapeVertex)),
                     mesh.Vertices().data(), GL_STATIC_DRAW);
        glGenBuffers(1, &s.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                     mesh.Indices().data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex), nullptr);
        glEnableVertexAttribArray(1);
        // Each vertex is 24 bytes, with the normal 12 bytes in, right after the position.
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                              reinterpret_cast<const void*>(sizeof(Vector3)));
        s.indexCount = static_cast<int>(mesh.Indices().size());
    }
    // The vertex array goes first: it records the index buffer binding, and later binds must not
    // alter the last shape.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

ShapeRenderer::~ShapeRenderer() {
    Release();
}

void ShapeRenderer::Release() {
    for (GpuShape& s : shapes_) {
        if (s.vertexArray)
            glDeleteVertexArrays(1, &s.vertexArray);
        if (s.vertices)
            glDeleteBuffers(1, &s.vertices);
        if (s.indices)
            glDeleteBuffers(1, &s.indices);
        // Zeroed names make a second Release harmless.
        s = GpuShape{};
    }
    if (program_)
        glDeleteProgram(program_);
    program_ = 0;
}

void ShapeRenderer::Draw(const World& world, int width, int height) {
    const Camera* camera = Camera::Main(world);
    const Color clear = camera ? camera->BackgroundColor : NoCameraColor;
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box and the depth mask, so state left by another pass could
    // otherwise keep part of the old frame or its depth.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The frame is already cleared here. The flag limits the message to once per stretch without a
    // camera, not once per frame.
    if (!camera) {
        if (!saidNoCamera_)
            Log::Info("No enabled camera in the scene: nothing is drawn");
        saidNoCamera_ = true;
        return;
    }
    saidNoCamera_ = false;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // In the left-handed world a face whose triangles turn outward appears clockwise on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);

    // A height of 0 counts as 1 to avoid dividing by zero.
    const float aspect = static_cast<float>(width) / static_cast<float>(height > 0 ? height : 1);
    const Matrix4x4 viewProjection = camera->ProjectionMatrix(aspect) * camera->WorldToCameraMatrix();
    // Negated because the shader wants the direction to the light, not the one it shines along.
    const Vector3 towardsLight = -(Quaternion::Euler(LightPitch, LightYaw, 0.0f) * Vector3::Forward());
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.m.data());
    glUniform3f(towardsLight_, towardsLight.x, towardsLight.y, towardsLight.z);
    glUniform1f(diffuse_, Diffuse);
    glUniform1f(ambient_, Ambient);
    world.FindObjectsOfType(drawn_);
    for (const MeshRenderer* r : drawn_) {
        if (!r->Enabled())
            continue;
        const auto kind = static_cast<std::size_t>(r->Shape);
        if (kind >= shapes_.size())
            continue; // set out of range by code (content is checked at load)
        const Transform& t = r->GetTransform();
        const Matrix4x4 model = Matrix4x4::TRS(t.Position(), t.Rotation(), t.LossyScale());
        glUniformMatrix4fv(model_, 1, GL_FALSE, model.m.data());
        // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1,
        // 1) a normal along (1, 1, 0) becomes (0.5, 1, 0), matching the flattened slope.
        UploadMat3(normalMatrix_, model.Inverse().Transposed());
        glUniform3f(colour_, r->Color.r, r->Color.g, r->Color.b);
        glBindVertexArray(shapes_[kind].vertexArray);
        glDrawElements(GL_TRIANGLES, shapes_[kind].indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

} // namespace eng
