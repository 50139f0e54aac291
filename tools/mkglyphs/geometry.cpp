/*
 * Thins each outline first and judges its size afterwards, so the area test sees only the points
 * that remain.
 */
#include "mkglyphs/geometry.h"

#include <cmath>

namespace mkglyphs {
namespace {

double Length(Point a, Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

}  // namespace

void CleanContours(std::vector<Contour>& contours, double minimum) {
    for (Contour& contour : contours) {
        Contour kept;
        // Measured from the last kept point, so many tiny steps still add up to a kept one.
        for (const Point& p : contour)
            if (kept.empty() || Length(kept.back(), p) > minimum) kept.push_back(p);
        while (kept.size() > 1 && Length(kept.back(), kept.front()) <= minimum) kept.pop_back();
        contour = std::move(kept);
    }
    std::erase_if(contours, [&](const Contour& c) {
        return c.size() < 3 || std::abs(SignedArea(c)) <= minimum * minimum;
    });
}

}  // namespace mkglyphs
