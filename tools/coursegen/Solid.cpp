/*
 * Answers questions about upright boxes seen from above: how wide one is along a direction,
 * whether a point lies on its top, and how far apart two of them stand. The yaw is first turned
 * into two ground axes; the gap then builds both corner lists and measures distances only when the
 * boxes do not overlap. Heights play no part.
 */
#include "tools/coursegen/Solid.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace coursegen {

namespace {

constexpr float DegToRad = 3.14159265358979f / 180.0f;

struct P2 {
    float x, z;
};

// The box's own axes on the ground: u is its x axis, v its z axis.
void Axes(const Solid& s, P2& u, P2& v) {
    const float a = s.yaw * DegToRad;
    u = {std::cos(a), -std::sin(a)};
    v = {std::sin(a), std::cos(a)};
}

std::array<P2, 4> Corners(const Solid& s) {
    P2 u, v;
    Axes(s, u, v);
    std::array<P2, 4> c;
    // The signs walk round the rectangle, so corners i and (i + 1) % 4 share an edge; Overlap and
    // FootprintGap rely on that order.
    const float sx[4] = {-1, 1, 1, -1};
    const float sz[4] = {-1, -1, 1, 1};
    for (std::size_t i = 0; i < 4; ++i)
        c[i] = {s.centre.x + u.x * s.half.x * sx[i] + v.x * s.half.z * sz[i],
                s.centre.z + u.z * s.half.x * sx[i] + v.z * s.half.z * sz[i]};
    return c;
}

float PointSegment(P2 p, P2 a, P2 b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float len2 = dx * dx + dz * dz;
    float t = len2 > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = a.x + t * dx - p.x, ez = a.z + t * dz - p.z;
    return std::sqrt(ex * ex + ez * ez);
}

// Separating axes of two rectangles: they overlap when no edge normal of either separates them.
bool Overlap(const std::array<P2, 4>& a, const std::array<P2, 4>& b) {
    for (const auto* poly : {&a, &b}) {
        for (std::size_t i = 0; i < 4; ++i) {
            const P2 p = (*poly)[i], q = (*poly)[(i + 1) % 4];
            const P2 n = {q.z - p.z, p.x - q.x};
            float minA = 1e30f, maxA = -1e30f, minB = 1e30f, maxB = -1e30f;
            for (const P2& c : a) {
                const float d = c.x * n.x + c.z * n.z;
                minA = std::min(minA, d);
                maxA = std::max(maxA, d);
            }
            for (const P2& c : b) {
                const float d = c.x * n.x + c.z * n.z;
                minB = std::min(minB, d);
                maxB = std::max(maxB, d);
            }
            // Strict comparisons make boxes that only touch count as overlapping. n is not unit
            // length, which changes nothing here, as both ranges carry the same scale.
            if (maxA < minB || maxB < minA)
                return false;
        }
    }
    return true;
}

} // namespace

float Solid::ExtentAlong(float dx, float dz) const {
    P2 u, v;
    Axes(*this, u, v);
    // With halves 2 and 1 at yaw 0, direction (0.6, 0.8) gives 1.2 + 0.8 = 2.
    return std::abs(dx * u.x + dz * u.z) * half.x + std::abs(dx * v.x + dz * v.z) * half.z;
}

bool Solid::Covers(float x, float z, float margin) const {
    P2 u, v;
    Axes(*this, u, v);
    const float px = x - centre.x, pz = z - centre.z;
    // Dot products with the unit axes undo the yaw, leaving the point in the box's own frame.
    const float lu = px * u.x + pz * u.z, lv = px * v.x + pz * v.z;
    return std::abs(lu) <= half.x - margin && std::abs(lv) <= half.z - margin;
}

float FootprintGap(const Solid& a, const Solid& b) {
    const auto ca = Corners(a);
    const auto cb = Corners(b);
    if (Overlap(ca, cb))
        return 0.0f;
    float best = 1e30f;
    // Two separate convex shapes are closest at a corner of at least one of them, so testing
    // corners against edges both ways is enough.
    for (std::size_t i = 0; i < 4; ++i) {
        for (std::size_t j = 0; j < 4; ++j) {
            best = std::min(best, PointSegment(ca[i], cb[j], cb[(j + 1) % 4]));
            best = std::min(best, PointSegment(cb[i], ca[j], ca[(j + 1) % 4]));
        }
    }
    return best;
}

} // namespace coursegen
