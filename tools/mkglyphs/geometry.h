#pragma once

#include <cmath>
#include <vector>

namespace mkglyphs {

struct Point {
    double x;
    double y;
};

// Coordinates are kept on a grid of a millionth of a unit, the precision the generated tables are
// written with, so that what the generator checks is exactly what the program draws.
inline double Quantise(double v) {
    return std::round(v * 1e6) / 1e6;
}

// A closed outline, its last point joined back to its first. After reading, outer outlines run
// counter-clockwise and holes clockwise, so the filled side is always on the left.
using Contour = std::vector<Point>;

// Twice the signed area of the triangle o, a, b: positive when a turn from a to b about o is
// counter-clockwise.
inline double Cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Signed area of a closed outline, positive for counter-clockwise.
inline double SignedArea(const std::vector<Point>& points) {
    double twice = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

// Drops points within `minimum` of their predecessor (the closing point among them) and outlines too
// small to enclose anything.
void CleanContours(std::vector<Contour>& contours, double minimum);

}  // namespace mkglyphs
