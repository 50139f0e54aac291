#include "mkglyphs/glyph_extruder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace mkglyphs {
namespace {

// `numbers` run counter-clockwise seen from outside; they are stored the other way round, since the
// scene takes clockwise polygons as front faces and culls the others.
void AddPolygon(const std::vector<int>& numbers, Mesh& mesh) {
    for (auto number = numbers.rbegin(); number != numbers.rend(); ++number)
        mesh.indices.push_back(static_cast<int16_t>(*number));
    mesh.indices.push_back(-1);
    ++mesh.polygons;
}

// Returns the vertex number (from 1) of a new vertex.
int AddVertex(Point p, double z, double nx, double ny, double nz, Mesh& mesh) {
    mesh.vertices.push_back({p.x, p.y, z, nx, ny, nz});
    return static_cast<int>(mesh.vertices.size());
}

// One cap: its own copy of every point it uses, all with the cap's normal. The back cap walks each
// polygon the other way round, so that it too is counter-clockwise seen from outside.
void AddCap(const Cap& cap, double z, double nz, Mesh& mesh) {
    std::map<int, int> numbers;
    for (const std::vector<int>& polygon : cap.polygons) {
        std::vector<int> walk;
        for (int point : polygon) {
            auto [it, added] = numbers.try_emplace(point, 0);
            if (added) it->second = AddVertex(cap.points[point], z, 0, 0, nz, mesh);
            walk.push_back(it->second);
        }
        if (nz < 0) std::reverse(walk.begin(), walk.end());
        AddPolygon(walk, mesh);
    }
}

// The filled side of an outline is on its left, so the outward normal of an edge is its direction
// turned a quarter to the right.
void AddWalls(const Contour& contour, double depth, Mesh& mesh) {
    for (size_t i = 0; i < contour.size(); ++i) {
        const Point p = contour[i];
        const Point q = contour[(i + 1) % contour.size()];
        const double length = std::hypot(q.x - p.x, q.y - p.y);
        const double nx = (q.y - p.y) / length, ny = -(q.x - p.x) / length;
        AddPolygon({AddVertex(p, 0, nx, ny, 0, mesh), AddVertex(p, -depth, nx, ny, 0, mesh),
                    AddVertex(q, -depth, nx, ny, 0, mesh), AddVertex(q, 0, nx, ny, 0, mesh)},
                   mesh);
    }
}

}  // namespace

bool Extrude(const std::vector<Contour>& contours, const Cap& cap, double depth, Mesh& mesh) {
    mesh = {};
    AddCap(cap, 0, 1, mesh);
    AddCap(cap, -depth, -1, mesh);
    for (const Contour& contour : contours) AddWalls(contour, depth, mesh);
    mesh.indices.push_back(-2);
    return mesh.vertices.size() <= static_cast<size_t>(std::numeric_limits<int16_t>::max());
}

}  // namespace mkglyphs
