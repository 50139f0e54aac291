#pragma once

#include <vector>

#include "mkglyphs/geometry.h"

namespace mkglyphs {

// Joins neighbouring counter-clockwise polygons across their shared edge wherever the union stays
// convex, until no pair can be joined (Hertel and Mehlhorn: at most four times the minimum count).
// Fewer, larger cap polygons mean fewer index entries and fewer GL calls per glyph.
std::vector<std::vector<int>> MergeConvex(const std::vector<Point>& points, std::vector<std::vector<int>> polygons);

}  // namespace mkglyphs
