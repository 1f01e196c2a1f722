/*
 * Checks the built-in shape meshes by geometry instead of by vertex lists, so tessellation can
 * change freely. One walk over vertices and triangles gathers bounds, volume, area and faults, and
 * the tests compare these with the ideal solid.
 */
#include "engine/render/ShapeMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

namespace eng::test {
namespace {

using Key = std::tuple<long, long, long>;

// Rounds to a grid of 0.0001, so 0.5 becomes 5000. Vertices that share a place but have different
// normals, as at a box corner, then count as one point when edges are matched.
Key KeyOf(Vector3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

struct Measures {
    // The bounds start inside out, so the first vertex replaces both.
    Vector3 min{1e9f, 1e9f, 1e9f};
    Vector3 max{-1e9f, -1e9f, -1e9f};
    float volume = 0; // signed: positive when the triangles turn outward
    float area = 0;
    int unpairedEdges = 0;   // directed edges without their reverse: holes or flipped triangles
    int inwardTriangles = 0; // triangles whose turn disagrees with their vertices' normals
    int badNormals = 0;
};

Measures Measure(const ShapeMesh& mesh) {
    Measures m;
    const auto& v = mesh.Vertices();
    for (const ShapeVertex& s : v) {
        m.min = Vector3::Min(m.min, s.position);
        m.max = Vector3::Max(m.max, s.position);
        m.badNormals += std::fabs(s.normal.Magnitude() - 1.0f) > 1e-4f;
    }
    std::map<std::pair<Key, Key>, int> edges;
    const auto& idx = mesh.Indices();
    // Leftover indices that make no full triangle are passed over here; the closed-shape test
    // checks the count itself. The at calls throw on an index past the vertices.
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const ShapeVertex &a = v.at(idx[t]), &b = v.at(idx[t + 1]), &c = v.at(idx[t + 2]);
        // The cross product is twice the triangle's area long and points to the side from which
        // its corners run in the positive turn.
        const Vector3 turn = Vector3::Cross(b.position - a.position, c.position - a.position);
        m.area += turn.Magnitude() / 2;
        // Signed volume of the tetrahedron between the triangle and the origin. Over a closed
        // surface the parts outside the body cancel out.
        m.volume += Vector3::Dot(a.position, Vector3::Cross(b.position, c.position)) / 6;
        // Counted per corner, so one flipped triangle adds 3. The <= also catches triangles with
        // no area.
        for (const ShapeVertex* s : {&a, &b, &c})
            m.inwardTriangles += Vector3::Dot(turn, s->normal) <= 0;
        for (auto [p, q] : {std::pair{&a, &b}, std::pair{&b, &c}, std::pair{&c, &a}})
            ++edges[{KeyOf(p->position), KeyOf(q->position)}];
    }
    // In a closed surface two neighbours run along their common edge in opposite directions. Each
    // directed edge must therefore occur once, and its reverse once.
    for (const auto& [edge, count] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        m.unpairedEdges += count != 1 || reverse == edges.end() || reverse->second != 1;
    }
    return m;
}

TEST(ShapeMesh, ClosedShapesAreWatertightTurnOutwardAndHaveTheirSize) {
    struct Case {
        MeshShape shape;
        Vector3 min, max;
        float volume;
    };
    const float pi = Mathf::Pi;
    // With radius 0.5 the sphere's volume is 4/3 * pi / 8 = 0.524. The capsule adds a cylinder of
    // height 1, pi / 4 = 0.785, to reach 1.309.
    for (const Case& c : {
             Case{MeshShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1.0f},
             Case{MeshShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 4.0f / 3 * pi / 8},
             Case{MeshShape::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, pi / 4 + 4.0f / 3 * pi / 8},
         }) {
        const ShapeMesh mesh = ShapeMesh::Build(c.shape);
        const Measures m = Measure(mesh);
        const int shape = static_cast<int>(c.shape);
        ASSERT_EQ(mesh.Indices().size() % 3, 0u) << shape;
        EXPECT_EQ(m.unpairedEdges, 0) << shape;
        EXPECT_EQ(m.inwardTriangles, 0) << shape;
        EXPECT_EQ(m.badNormals, 0) << shape;
        EXPECT_LT(Vector3::Distance(m.min, c.min), 1e-4f) << shape << " " << m.min;
        EXPECT_LT(Vector3::Distance(m.max, c.max), 1e-4f) << shape << " " << m.max;
        // A tessellated round body lies inside the true one, a little smaller.
        EXPECT_LE(m.volume, c.volume * 1.0001f) << shape;
        // The lower bound limits how coarse the tessellation may be: at most 3 percent may be
        // missing.
        EXPECT_GT(m.volume, c.volume * 0.97f) << shape;
    }
}

TEST(ShapeMesh, RoundBodiesHaveNormalsPointingAwayFromTheirCore) {
    for (MeshShape shape : {MeshShape::Sphere, MeshShape::Capsule}) {
        // The sphere is treated as a capsule whose core has shrunk to its centre.
        const float halfCylinder = shape == MeshShape::Capsule ? 0.5f : 0.0f;
        const ShapeMesh mesh = ShapeMesh::Build(shape);
        for (const ShapeVertex& v : mesh.Vertices()) {
            // The nearest point of the core segment along y, then the radius out along the normal.
            const float y = Mathf::Clamp(v.position.y, -halfCylinder, halfCylinder);
            // For the capsule's top at y = 1 the core point is 0.5, and half an upward normal
            // leads back to 1.
            const Vector3 expected = Vector3(0, y, 0) + v.normal * 0.5f;
            EXPECT_LT(Vector3::Distance(v.position, expected), 1e-4f)
                << static_cast<int>(shape) << " " << v.position << " " << v.normal;
        }
    }
}

// An open sheet has edges without a partner and no volume, so its area and facing are checked
// instead.
TEST(ShapeMesh, PlaneIsAUnitSquareFacingUp) {
    const ShapeMesh mesh = ShapeMesh::Build(MeshShape::Plane);
    const Measures m = Measure(mesh);
    EXPECT_NEAR(m.area, 1.0f, 1e-5f);
    EXPECT_EQ(m.inwardTriangles, 0);
    EXPECT_EQ(m.min, (Vector3{-0.5f, 0, -0.5f}));
    EXPECT_EQ(m.max, (Vector3{0.5f, 0, 0.5f}));
    for (const ShapeVertex& v : mesh.Vertices())
        EXPECT_EQ(v.normal, Vector3::Up());
}

} // namespace
} // namespace eng::test
