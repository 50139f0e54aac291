#pragma once

#include <cstdint>
#include <vector>

#include "mkglyphs/cap_tessellator.h"
#include "mkglyphs/geometry.h"

namespace mkglyphs {

struct MeshVertex {
    double x, y, z;
    double nx, ny, nz;
};

// One glyph as the program stores it: vertices repeated for every face they lie on, each with that
// face's normal, and the polygons as an index list (vertex numbers from 1, -1 after every polygon,
// -2 at the end).
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<int16_t> indices;
    int polygons = 0;
};

// The solid between the front cap at z = 0 and the back cap at z = -depth, closed by one quadrilateral
// wall per outline edge. Every face winds clockwise seen from outside, as the scene's front faces do.
// False when the glyph has more vertices than a 16-bit index can number.
bool Extrude(const std::vector<Contour>& contours, const Cap& cap, double depth, Mesh& mesh);

}  // namespace mkglyphs
