/*
 * Rasterises shapes into a float pixel buffer and converts the result to 8-bit RGBA. A shape is a
 * yes/no test on a point and a paint is a colour looked up at a point; both are closures that hold
 * their parameters by value, so they outlive the call that built them. Fill runs the two over the
 * whole picture and blends onto what is already there, so later fills cover earlier ones.
 * ToScreenshot comes last and leaves the float pixels unchanged.
 */
#include "tools/tiergen/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace tiergen {

// Both sides are widened before multiplying, so the product is not computed in int. Pixels start
// with zero alpha, which gives their black no weight in later blends.
Picture::Picture(int width, int height)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), eng::Color(0, 0, 0, 0)) {}

void Picture::Fill(const Inside& inside, const Paint& paint) {
    constexpr int N = 4;
    constexpr float Step = 1.0f / N;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            int hits = 0;
            // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel, centred in their cells so
            // that none falls on a pixel border.
            for (float sy = 0.5f * Step; sy < 1.0f; sy += Step)
                for (float sx = 0.5f * Step; sx < 1.0f; sx += Step)
                    hits += inside(fx + sx, fy + sy) ? 1 : 0;
            if (hits == 0)
                continue;
            // The paint is asked once, at the pixel's centre, even when that point lies outside
            // the shape and only a corner sample hit.
            const eng::Color src = paint(fx + 0.5f, fy + 0.5f);
            // Coverage scales alpha: an opaque paint with 8 of 16 samples inside gives 0.5.
            const float a = std::clamp(src.a, 0.0f, 1.0f) * static_cast<float>(hits) / (N * N);
            eng::Color& dst = pixels_[static_cast<std::size_t>(y * width_ + x)];
            const float outA = a + dst.a * (1.0f - a);
            // Skipping here keeps mix from dividing by zero when a clear paint meets a clear
            // pixel.
            if (outA <= 0.0f)
                continue;
            // Dividing by outA keeps the colour straight: red at 0.5 over a clear pixel gives (1 *
            // 0.5 + 0) / 0.5 = 1, full red with alpha 0.5.
            const auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1.0f - a)) / outA; };
            dst = eng::Color(mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA);
        }
}

void Picture::Fill(const Inside& inside, eng::Color colour) {
    Fill(inside, [colour](float, float) { return colour; });
}

eng::Screenshot Picture::ToScreenshot() const {
    std::vector<std::uint8_t> rgba(pixels_.size() * 4);
    // Clamping first keeps the rounded value within 0 to 255.
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const eng::Color& c = pixels_[i];
        // Fully clear pixels keep white, so that a tinted sprite's edges do not darken when filtered.
        const bool clear = c.a <= 0.0f;
        rgba[i * 4 + 0] = clear ? 255 : byte(c.r);
        rgba[i * 4 + 1] = clear ? 255 : byte(c.g);
        rgba[i * 4 + 2] = clear ? 255 : byte(c.b);
        rgba[i * 4 + 3] = byte(c.a);
    }
    return eng::Screenshot(width_, height_, std::move(rgba));
}

Inside Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Inside Ellipse(float cx, float cy, float rx, float ry, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    return [=](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        // The point is turned back by the angle instead of turning the ellipse. With y down,
        // positive degrees turn the shape clockwise on screen.
        const float u = dx * c + dy * s, v = -dx * s + dy * c;
        return (u * u) / (rx * rx) + (v * v) / (ry * ry) <= 1.0f;
    };
}

Inside Ring(float cx, float cy, float outer, float inner) {
    return Minus(Circle(cx, cy, outer), Circle(cx, cy, inner));
}

Inside RoundRect(float x0, float y0, float x1, float y1, float r) {
    return [=](float x, float y) {
        if (x < x0 || x > x1 || y < y0 || y > y1)
            return false;
        // How far the point reaches into a corner zone, or 0 between them. For a box from 0 to 10
        // with r 3, x = 1 gives 2; with y = 1 as well, 4 + 4 <= 9 is inside, while 0.5, 0.5 gives
        // 12.5 and is cut off.
        const float qx = std::max({x0 + r - x, 0.0f, x - (x1 - r)});
        const float qy = std::max({y0 + r - y, 0.0f, y - (y1 - r)});
        return qx * qx + qy * qy <= r * r;
    };
}

// Even-odd test: each edge crossed to the right of the point flips the answer, so the winding
// direction does not matter. An empty list holds no point.
Inside Polygon(std::vector<Point> points) {
    return [points = std::move(points)](float x, float y) {
        bool in = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point& a = points[i];
            const Point& b = points[j];
            // The first condition also rules out horizontal edges, so b.y - a.y is not zero in the
            // division.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
        return in;
    };
}

Inside Capsule(Point a, Point b, float r) {
    return [=](float x, float y) {
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float len2 = dx * dx + dy * dy;
        // The nearest place on the segment, 0 at a and 1 at b. When both ends coincide, t stays 0
        // and the shape is a circle.
        const float t = len2 > 0.0f ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
        const float px = a.x + t * dx - x, py = a.y + t * dy - y;
        return px * px + py * py <= r * r;
    };
}

Inside Egg(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        const float v = (y - cy) / ry;
        // The top narrows: the half-width shrinks with height above the centre.
        const float width = rx * (v < 0.0f ? 1.0f + 0.18f * v : 1.0f);
        const float u = (x - cx) / width;
        return u * u + v * v <= 1.0f;
    };
}

Inside Star(float cx, float cy, float outer, float inner) {
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        // Starts at -90 degrees, which is up because y grows downwards, then alternates outer and
        // inner corners every 36 degrees.
        const float a = (-90.0f + 36.0f * static_cast<float>(i)) * std::numbers::pi_v<float> / 180.0f;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return Polygon(std::move(points));
}

Inside Union(std::vector<Inside> parts) {
    return [parts = std::move(parts)](float x, float y) {
        return std::any_of(parts.begin(), parts.end(), [&](const Inside& p) { return p(x, y); });
    };
}

Inside Minus(Inside a, Inside b) {
    // The edge of b counts as part of b, so it is cut away too.
    return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) && !b(x, y); };
}

std::vector<Point> RegularPolygon(float cx, float cy, float r, int corners, float degrees) {
    std::vector<Point> points;
    for (int i = 0; i < corners; ++i) {
        const float turn = 360.0f * static_cast<float>(i) / static_cast<float>(corners);
        const float a = (degrees - 90.0f + turn) * std::numbers::pi_v<float> / 180.0f;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return points;
}

Paint Vertical(float y0, eng::Color top, float y1, eng::Color bottom) {
    return [=](float, float y) {
        // Beyond either end the nearer end's colour holds. y0 and y1 must differ, since their
        // difference divides.
        const float t = std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f);
        return eng::Color(top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                          top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t);
    };
}

Paint Radial(float cx, float cy, float r, eng::Color centre, eng::Color edge) {
    return [=](float x, float y) {
        const float t = std::clamp(std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / r, 0.0f, 1.0f);
        return eng::Color(centre.r + (edge.r - centre.r) * t, centre.g + (edge.g - centre.g) * t,
                          centre.b + (edge.b - centre.b) * t, centre.a + (edge.a - centre.a) * t);
    };
}

} // namespace tiergen
