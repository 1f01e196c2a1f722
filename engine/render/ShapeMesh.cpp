#include "engine/render/ShapeMesh.h"

#include "engine/core/Mathf.h"

#include <cmath>

namespace eng {
namespace {

// Enough for smooth silhouettes at the sizes the game draws.
constexpr int Segments = 32;      // around the y axis
constexpr int HemisphereRows = 8; // from the pole to the equator

} // namespace

ShapeMesh ShapeMesh::Build(MeshShape shape) {
    ShapeMesh mesh;
    switch (shape) {
    case MeshShape::Box: {
        const Vector3 x(0.5f, 0, 0), y(0, 0.5f, 0), z(0, 0, 0.5f);
        mesh.AddQuad(x, y, z);
        mesh.AddQuad(-x, z, y);
        mesh.AddQuad(y, z, x);
        mesh.AddQuad(-y, x, z);
        mesh.AddQuad(z, x, y);
        mesh.AddQuad(-z, y, x);
        break;
    }
    case MeshShape::Sphere:
        mesh.AddRoundBody(0.5f, 0.0f);
        break;
    case MeshShape::Capsule:
        mesh.AddRoundBody(0.5f, 0.5f);
        break;
    case MeshShape::Plane:
        mesh.AddQuad(Vector3::Zero(), Vector3(0, 0, 0.5f), Vector3(0.5f, 0, 0));
        break;
    }
    return mesh;
}

// A flat face; its normal is Cross(halfU, halfV), which the triangles keep.
void ShapeMesh::AddQuad(Vector3 centre, Vector3 halfU, Vector3 halfV) {
    const Vector3 normal = Vector3::Cross(halfU, halfV).Normalized();
    const std::uint32_t first = NextIndex();
    for (Vector3 corner :
         {centre - halfU - halfV, centre + halfU - halfV, centre + halfU + halfV, centre - halfU + halfV})
        vertices_.push_back({corner, normal});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices_.push_back(first + i);
}

void ShapeMesh::AddRing(float y, float ringRadius, float normalY, float normalRing) {
    for (int k = 0; k < Segments; ++k) {
        const float a = 2.0f * Mathf::Pi * static_cast<float>(k) / static_cast<float>(Segments);
        const float c = std::cos(a), s = std::sin(a);
        vertices_.push_back(
            {Vector3(ringRadius * c, y, ringRadius * s), Vector3(normalRing * c, normalY, normalRing * s)});
    }
}

// A sphere of `radius` whose two halves stand `halfCylinder` above and below the origin, joined by a
// cylinder: the sphere when halfCylinder is 0, a capsule otherwise. Rows of vertices run from the top
// pole to the bottom one.
void ShapeMesh::AddRoundBody(float radius, float halfCylinder) {
    const std::uint32_t top = NextIndex();
    vertices_.push_back({Vector3(0, radius + halfCylinder, 0), Vector3::Up()});
    std::vector<std::uint32_t> rows;
    const float step = 0.5f * Mathf::Pi / static_cast<float>(HemisphereRows);
    for (int i = 1; i <= HemisphereRows; ++i) {
        const float latitude = 0.5f * Mathf::Pi - step * static_cast<float>(i);
        rows.push_back(NextIndex());
        AddRing(radius * std::sin(latitude) + halfCylinder, radius * std::cos(latitude), std::sin(latitude),
                std::cos(latitude));
    }
    // The sphere shares its equator; a capsule has a second one at the bottom of its cylinder.
    for (int i = halfCylinder > 0.0f ? 0 : 1; i < HemisphereRows; ++i) {
        const float latitude = -step * static_cast<float>(i);
        rows.push_back(NextIndex());
        AddRing(radius * std::sin(latitude) - halfCylinder, radius * std::cos(latitude), std::sin(latitude),
                std::cos(latitude));
    }
    const std::uint32_t bottom = NextIndex();
    vertices_.push_back({Vector3(0, -radius - halfCylinder, 0), Vector3::Down()});

    const auto at = [](std::uint32_t row, int k) { return row + static_cast<std::uint32_t>(k % Segments); };
    for (int k = 0; k < Segments; ++k) {
        indices_.insert(indices_.end(), {at(rows.front(), k), top, at(rows.front(), k + 1)});
        for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
            const std::uint32_t u0 = at(rows[r], k), u1 = at(rows[r], k + 1);
            const std::uint32_t l0 = at(rows[r + 1], k), l1 = at(rows[r + 1], k + 1);
            indices_.insert(indices_.end(), {u0, u1, l0, l0, u1, l1});
        }
        indices_.insert(indices_.end(), {at(rows.back(), k), at(rows.back(), k + 1), bottom});
    }
}

} // namespace eng
