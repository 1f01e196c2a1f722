#pragma once
// The triangles of a MeshRenderer shape, built on the CPU; the shape pass uploads each shape once.
// Every triangle (a, b, c) turns so that Cross(b - a, c - a) points out of the shape, and the closed
// shapes are watertight.
#include "engine/core/Vector3.h"
#include "engine/render/MeshRenderer.h"

#include <cstdint>
#include <vector>

namespace eng {

struct ShapeVertex {
    Vector3 position;
    Vector3 normal; // unit length
};

class ShapeMesh {
public:
    static ShapeMesh Build(MeshShape shape);

    const std::vector<ShapeVertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }

private:
    void AddQuad(Vector3 centre, Vector3 halfU, Vector3 halfV);
    void AddRoundBody(float radius, float halfCylinder);
    void AddRing(float y, float ringRadius, float normalY, float normalRing);
    std::uint32_t NextIndex() const { return static_cast<std::uint32_t>(vertices_.size()); }

    std::vector<ShapeVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

} // namespace eng
