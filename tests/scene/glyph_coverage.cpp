/*
 * Tells whether a point lies on a glyph's front by testing it against each front cap in the mesh's
 * index list, where -1 closes a polygon and -2 ends the list.
 */
#include "scene/glyph_coverage.h"

#include "scene/glyph_meshes.h"

namespace kalvo {
namespace {

// Inside or on the edge of a convex polygon, whichever way it winds.
bool InsideConvex(const GlyphMesh& mesh, const int16_t* first, const int16_t* end, double x, double y) {
    bool left = false, right = false;
    for (const int16_t* i = first; i != end; ++i) {
        const GlyphVertex& a = mesh.vertices[*i - 1];
        const GlyphVertex& b = mesh.vertices[(i + 1 == end ? *first : *(i + 1)) - 1];
        const double side = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        left |= side > 0;
        right |= side < 0;
    }
    // Outside means left of one edge and right of another; on an edge's line side is 0 and sets
    // neither flag.
    return !(left && right);
}

}  // namespace

bool GlyphCovers(int code, double x, double y) {
    const GlyphMesh* mesh = GlyphMeshFor(code);
    if (mesh == nullptr) return false;
    const int16_t* first = mesh->indices;
    for (const int16_t* i = mesh->indices; *i != -2; ++i) {
        if (*i != -1) continue;
        // The first corner's normal tells a front cap from back caps and walls.
        const bool frontCap = i - first >= 3 && mesh->vertices[*first - 1].nz == 1;
        if (frontCap && InsideConvex(*mesh, first, i, x, y)) return true;
        first = i + 1;
    }
    return false;
}

}  // namespace kalvo
