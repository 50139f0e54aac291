#pragma once

#include <array>
#include <string>
#include <vector>

#include "mkglyphs/geometry.h"

namespace mkglyphs {

// A glyph's cap in the plane: its points (those of the outlines, plus any made where outlines cross)
// and counter-clockwise polygons over them that together cover exactly the filled area.
struct Cap {
    std::vector<Point> points;
    std::vector<std::vector<int>> polygons;
};

// Splits the area inside `contours` (non-zero winding) into triangles with the GLU tessellator. Fails
// with a message when the tessellator reports an error.
bool Triangulate(const std::vector<Contour>& contours, Cap& cap, std::string& error);

}  // namespace mkglyphs
