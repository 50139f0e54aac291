/*
 * Numbers all contour points in one list and has the GLU tessellator split the enclosed area into
 * triangles over those numbers. Triangulate registers the callbacks, feeds in the vertices, and
 * reads back what the callbacks left in a Collector: three corners per triangle, or an error.
 * Points made at crossings are appended to the same list, so outline points keep their numbers.
 */
#include "mkglyphs/cap_tessellator.h"

#include <GL/glu.h>

#include <cstdint>
#include <memory>

namespace mkglyphs {
namespace {

// What the tessellator's callbacks fill in. Vertices travel through the tessellator as their point
// numbers disguised as pointers.
struct Collector {
    Cap* cap;
    std::vector<int> corners;
    std::string error;
};

// GLU only hands this value back and never dereferences it, so number 0 turning into a null
// pointer does no harm.
void* AsData(size_t index) {
    return reinterpret_cast<void*>(static_cast<uintptr_t>(index));
}

int FromData(void* data) {
    return static_cast<int>(reinterpret_cast<uintptr_t>(data));
}

void GLAPIENTRY OnVertex(void* vertex, void* user) {
    static_cast<Collector*>(user)->corners.push_back(FromData(vertex));
}

// Registering an edge-flag callback is what makes the tessellator hand out plain triangles only.
void GLAPIENTRY OnEdgeFlag(GLboolean, void*) {}

void GLAPIENTRY OnCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* user) {
    Cap* cap = static_cast<Collector*>(user)->cap;
    cap->points.push_back({Quantise(coords[0]), Quantise(coords[1])});
    *out = AsData(cap->points.size() - 1);
}

void GLAPIENTRY OnError(GLenum code, void* user) {
    auto* collector = static_cast<Collector*>(user);
    const GLubyte* text = gluErrorString(code);
    collector->error = text != nullptr ? reinterpret_cast<const char*>(text) : "GLU error " + std::to_string(code);
}

template <typename F>
void Register(GLUtesselator* tess, GLenum which, F* callback) {
    // The cast hides the signature from the compiler, so each callback must match the form GLU
    // expects for `which`.
    gluTessCallback(tess, which, reinterpret_cast<_GLUfuncptr>(callback));
}

struct TessDone {
    void operator()(GLUtesselator* tess) const { gluDeleteTess(tess); }
};

// Keeps the triangles that enclose area, each counter-clockwise.
void KeepTriangles(const std::vector<int>& corners, Cap& cap) {
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        std::vector<int> triangle{corners[i], corners[i + 1], corners[i + 2]};
        const double twice = Cross(cap.points[triangle[0]], cap.points[triangle[1]], cap.points[triangle[2]]);
        // Rounding a crossing point to the grid can flatten a thin triangle completely.
        if (twice == 0) continue;
        // Corners (0,0), (0,1), (1,0) give -1, which is clockwise; swapping the last two gives +1.
        if (twice < 0) std::swap(triangle[1], triangle[2]);
        cap.polygons.push_back(std::move(triangle));
    }
}

}  // namespace

bool Triangulate(const std::vector<Contour>& contours, Cap& cap, std::string& error) {
    cap = {};
    // Filled completely before the first gluTessVertex, since growth would move the coordinates
    // whose addresses are passed there.
    std::vector<std::array<GLdouble, 3>> coords;
    for (const Contour& contour : contours)
        for (const Point& p : contour) {
            cap.points.push_back(p);
            coords.push_back({p.x, p.y, 0});
        }

    std::unique_ptr<GLUtesselator, TessDone> tess(gluNewTess());
    if (!tess) {
        error = "while creating the tessellator: out of memory";
        return false;
    }
    Register(tess.get(), GLU_TESS_VERTEX_DATA, OnVertex);
    Register(tess.get(), GLU_TESS_EDGE_FLAG_DATA, OnEdgeFlag);
    Register(tess.get(), GLU_TESS_COMBINE_DATA, OnCombine);
    Register(tess.get(), GLU_TESS_ERROR_DATA, OnError);
    // Inside a clockwise hole the windings add up to 1 - 1 = 0, so it stays empty.
    gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tess.get(), 0, 0, 1);

    Collector collector{&cap, {}, {}};
    gluTessBeginPolygon(tess.get(), &collector);
    // Runs on across contours in the order the points were stored: after a contour of 4 points,
    // the next starts at number 4.
    size_t next = 0;
    for (const Contour& contour : contours) {
        gluTessBeginContour(tess.get());
        for (size_t i = 0; i < contour.size(); ++i, ++next) gluTessVertex(tess.get(), coords[next].data(), AsData(next));
        gluTessEndContour(tess.get());
    }
    gluTessEndPolygon(tess.get());
    if (!collector.error.empty()) {
        error = "while splitting a cap: " + collector.error;
        return false;
    }
    KeepTriangles(collector.corners, cap);
    return true;
}

}  // namespace mkglyphs
