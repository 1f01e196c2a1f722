#pragma once
// A picture being drawn: straight-alpha RGBA in floats, shapes filled with 4x4 samples per pixel so
// their edges are smooth. Coordinates are pixels from the top-left corner, y down.
#include "engine/core/Color.h"
#include "engine/render/Screenshot.h"

#include <functional>
#include <utility>
#include <vector>

namespace tiergen {

using Inside = std::function<bool(float x, float y)>;
using Paint = std::function<eng::Color(float x, float y)>;

struct Point {
    float x = 0, y = 0;
};

class Picture {
public:
    Picture(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Lays `paint` over the picture wherever `inside` holds, weighted by the samples inside.
    void Fill(const Inside& inside, const Paint& paint);
    void Fill(const Inside& inside, eng::Color colour);
    eng::Screenshot ToScreenshot() const;

private:
    int width_, height_;
    std::vector<eng::Color> pixels_;
};

// Shapes.
Inside Circle(float cx, float cy, float r);
Inside Ellipse(float cx, float cy, float rx, float ry, float degrees = 0.0f);
Inside Ring(float cx, float cy, float outer, float inner);
Inside RoundRect(float x0, float y0, float x1, float y1, float r);
Inside Polygon(std::vector<Point> points);
Inside Capsule(Point a, Point b, float r);
// An egg standing upright: wider below its centre than above.
Inside Egg(float cx, float cy, float rx, float ry);
// A five-pointed star, one point up.
Inside Star(float cx, float cy, float outer, float inner);
Inside Union(std::vector<Inside> parts);
Inside Minus(Inside a, Inside b);
// A regular polygon, one corner up.
std::vector<Point> RegularPolygon(float cx, float cy, float r, int corners, float degrees = 0.0f);

// Paints.
Paint Vertical(float y0, eng::Color top, float y1, eng::Color bottom);
Paint Radial(float cx, float cy, float r, eng::Color centre, eng::Color edge);

} // namespace tiergen
