// mkglyphs FONT OUTPUT [--stats]: makes the scene's solid letters from a font's outlines. For each
// character code 33 to 95 it flattens the glyph's curves, places the glyph in a cell centred on the
// origin (x within ±0.595, y within ±0.673), splits its caps into convex polygons and extrudes it
// 0.2 deep, then writes all meshes as a C++ source of static tables. --stats prints the totals.
// Exit status 0 on success, 1 on failure, 2 for a bad command line.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "mkglyphs/cap_tessellator.h"
#include "mkglyphs/convex_merger.h"
#include "mkglyphs/glyph_extruder.h"
#include "mkglyphs/outline_reader.h"
#include "mkglyphs/table_writer.h"

namespace {

using namespace mkglyphs;

constexpr int kFirstCode = 33;
constexpr int kLastCode = 95;
constexpr double kDepth = 0.2;
// A thousandth inside the cell's bounds, so that rounding to the grid cannot step outside.
constexpr double kHalfWidth = 0.594;
constexpr double kHalfHeight = 0.672;
// Largest distance of a flattened edge from the true curve, in cell units: small enough that curves
// look round on a caption filling the view, large enough to keep the vertex count modest.
constexpr double kTolerance = 0.003;
// Points closer than this are one point.
constexpr double kMinimumEdge = 1e-4;

int Fail(const std::string& message) {
    std::fprintf(stderr, "mkglyphs: %s\n", message.c_str());
    return 1;
}

// One scale for every glyph and one vertical offset, so that all glyphs share a baseline and keep
// their proportions: a line of capitals is centred on y = 0 and fills the cell's height. A glyph
// reaching farther from the middle (brackets, the underscore, a comma) is squeezed on its own to
// the cell's height, as a glyph too wide for its cell is narrowed on its own; every glyph is centred
// across its cell.
struct Placement {
    double scale = 1;
    double yMiddle = 0;
};

bool Measure(OutlineReader& reader, Placement& placement, std::vector<Box>& boxes, std::string& error) {
    Box capital;
    if (!reader.Bounds('H', capital, error)) return false;
    placement.yMiddle = (capital.yMin + capital.yMax) / 2;
    placement.scale = 2 * kHalfHeight / (capital.yMax - capital.yMin);
    for (int code = kFirstCode; code <= kLastCode; ++code) {
        Box box;
        if (!reader.Bounds(code, box, error)) return false;
        boxes.push_back(box);
    }
    return true;
}

void PlaceInCell(const Placement& placement, const Box& box, std::vector<Contour>& contours) {
    const double xScale = std::min(placement.scale, 2 * kHalfWidth / (box.xMax - box.xMin));
    const double reach = std::max(box.yMax - placement.yMiddle, placement.yMiddle - box.yMin);
    const double yScale = reach > 0 ? std::min(placement.scale, kHalfHeight / reach) : placement.scale;
    const double xMiddle = (box.xMin + box.xMax) / 2;
    for (Contour& contour : contours)
        for (Point& p : contour) {
            p.x = Quantise((p.x - xMiddle) * xScale);
            p.y = Quantise((p.y - placement.yMiddle) * yScale);
        }
    CleanContours(contours, kMinimumEdge);
}

double CapArea(const Cap& cap) {
    double area = 0;
    for (const std::vector<int>& polygon : cap.polygons) {
        std::vector<Point> corners;
        for (int i : polygon) corners.push_back(cap.points[i]);
        area += SignedArea(corners);
    }
    return area;
}

double OutlineArea(const std::vector<Contour>& contours) {
    double area = 0;
    for (const Contour& contour : contours) area += SignedArea(contour);
    return area;
}

bool MakeGlyph(OutlineReader& reader, const Placement& placement, int code, const Box& box, Mesh& mesh,
               std::string& error) {
    std::vector<Contour> contours;
    if (!reader.Contours(code, kTolerance / placement.scale, contours, error)) return false;
    PlaceInCell(placement, box, contours);
    Cap cap;
    if (!Triangulate(contours, cap, error)) return false;
    cap.polygons = MergeConvex(cap.points, std::move(cap.polygons));
    // Outlines that overlap would leave walls inside the solid and caps that disagree with them.
    const double outline = OutlineArea(contours);
    if (std::abs(CapArea(cap) - outline) > 1e-6 * std::max(1.0, std::abs(outline))) {
        error = "the caps of code " + std::to_string(code) + " do not cover its outline area";
        return false;
    }
    if (!Extrude(contours, cap, kDepth, mesh)) {
        error = "code " + std::to_string(code) + " has more vertices than 16-bit indices can number";
        return false;
    }
    return true;
}

void PrintStats(const std::vector<Mesh>& meshes) {
    size_t vertices = 0, indices = 0, polygons = 0, largest = 0;
    for (const Mesh& mesh : meshes) {
        vertices += mesh.vertices.size();
        indices += mesh.indices.size();
        polygons += mesh.polygons;
        largest = std::max(largest, mesh.vertices.size());
    }
    std::printf("%zu glyphs: %zu vertices (largest %zu), %zu index entries, %zu polygons\n", meshes.size(), vertices,
                largest, indices, polygons);
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    const bool stats = argc == 4 && std::string(argv[3]) == "--stats";
    if (argc != 3 && !stats) {
        std::fprintf(stderr, "usage: mkglyphs FONT OUTPUT [--stats]\n");
        return 2;
    }
    std::string error;
    auto reader = OutlineReader::Open(argv[1], error);
    if (!reader) return Fail(error);
    Placement placement;
    std::vector<Box> boxes;
    if (!Measure(*reader, placement, boxes, error)) return Fail(error);
    std::vector<Mesh> meshes(kLastCode - kFirstCode + 1);
    for (int code = kFirstCode; code <= kLastCode; ++code)
        if (!MakeGlyph(*reader, placement, code, boxes[code - kFirstCode], meshes[code - kFirstCode], error))
            return Fail(error);
    if (!WriteTables(argv[2], BaseName(argv[1]), kFirstCode, meshes, error)) return Fail(error);
    if (stats) PrintStats(meshes);
    return 0;
}
