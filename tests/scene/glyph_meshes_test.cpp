/*
 * Checks the glyph meshes as closed solids: a front cap at z = 0, a back cap at z = -kDepth and
 * upright walls between them. One test reads the raw index lists; those on geometry go through
 * PolygonsOf, which cuts a list into polygons and sorts them by face, and so depend on the lists
 * being well formed. The walls' front edges yield an outline without help from the caps, which
 * lets the caps be measured against it. The last test also asks GlyphCovers, a separate reading of
 * the same meshes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "scene/glyph_coverage.h"
#include "scene/glyph_meshes.h"

namespace kalvo {
namespace {

constexpr double kDepth = 0.2;
constexpr double kHalfWidth = 0.595;
constexpr double kHalfHeight = 0.673;

enum class Face { Front, Back, Wall };

// The corners point into the mesh's own vertices, so a polygon must not outlive its mesh.
struct Polygon {
    std::vector<const GlyphVertex*> corners;
    Face face;
};

// Depths are compared exactly, so a corner slightly off either plane makes its polygon a wall. An
// empty corner list would count as Front, because all_of holds for an empty range.
Face FaceOf(const std::vector<const GlyphVertex*>& corners) {
    const bool allFront = std::all_of(corners.begin(), corners.end(), [](auto* v) { return v->z == 0; });
    const bool allBack = std::all_of(corners.begin(), corners.end(), [](auto* v) { return v->z == -kDepth; });
    return allFront ? Face::Front : allBack ? Face::Back : Face::Wall;
}

// The polygons of a mesh whose index list is well formed (EncodingTest checks that first).
std::vector<Polygon> PolygonsOf(const GlyphMesh& mesh) {
    std::vector<Polygon> polygons;
    std::vector<const GlyphVertex*> corners;
    // The list 1 2 3 -1 4 5 6 -1 -2 gives two polygons. Vertex numbers count from one, and corners
    // not closed by a -1 before the -2 would be dropped.
    for (int i = 0; i < mesh.indexCount && mesh.indices[i] != -2; ++i) {
        if (mesh.indices[i] > 0) {
            corners.push_back(&mesh.vertices[mesh.indices[i] - 1]);
            continue;
        }
        polygons.push_back({corners, FaceOf(corners)});
        corners.clear();
    }
    return polygons;
}

// Signed area in the xy-plane, positive when the corners run counter-clockwise seen from +z.
double SignedArea(const std::vector<const GlyphVertex*>& corners) {
    // The shoelace sum: for the unit square (0,0), (1,0), (1,1), (0,1) the terms are 0, 1, 1 and
    // 0, so twice is 2 and the area 1. In the reverse order it is -1.
    double twice = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const GlyphVertex* a = corners[i];
        const GlyphVertex* b = corners[(i + 1) % corners.size()];
        twice += a->x * b->y - b->x * a->y;
    }
    return twice / 2;
}

// The signs are kept, so a polygon wound the wrong way lowers the total instead of hiding in it.
double CapArea(const std::vector<Polygon>& polygons, Face face) {
    double area = 0;
    for (const Polygon& p : polygons)
        if (p.face == face) area += SignedArea(p.corners);
    return area;
}

// A wall's front edge, directed so that the wall's normal lies on its right: the outline then runs
// with the solid on its left, and the walls alone give the outline's area and its closure.
std::pair<const GlyphVertex*, const GlyphVertex*> FrontEdge(const Polygon& wall) {
    std::vector<const GlyphVertex*> front;
    for (auto* v : wall.corners)
        if (v->z == 0) front.push_back(v);
    // A wall needs two corners at z = 0; with fewer, at() throws.
    const GlyphVertex *a = front.at(0), *b = front.at(1);
    const double rightX = b->y - a->y, rightY = -(b->x - a->x);
    // For an edge from (0,0) to (0,1) the right side is (1,0). If the normal is (-1,0) the product
    // is negative, and the edge is turned to run from (0,1) to (0,0).
    if (rightX * a->nx + rightY * a->ny < 0) std::swap(a, b);
    return {a, b};
}

struct Bounds {
    double left, right, bottom, top;
};

Bounds BoundsOf(const GlyphMesh& mesh) {
    // The bounds start inside out, so the first vertex with coordinates between -1 and 1 sets all
    // four.
    Bounds b{1, -1, 1, -1};
    for (int i = 0; i < mesh.vertexCount; ++i) {
        const GlyphVertex& v = mesh.vertices[i];
        b.left = std::min(b.left, v.x), b.right = std::max(b.right, v.x);
        b.bottom = std::min(b.bottom, v.y), b.top = std::max(b.top, v.y);
    }
    return b;
}

std::string Describe(int code) {
    return "code " + std::to_string(code) + " '" + static_cast<char>(code) + "'";
}

TEST(GlyphMeshTest, ExactlyTheCodes33To95HaveGlyphs) {
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) EXPECT_NE(GlyphMeshFor(code), nullptr) << code;
    // Includes both neighbours of the range, 32 and 96, two lower-case letters, and values that do
    // not fit an unsigned byte.
    const int outside[] = {-1, 0, 32, 96, 'a', 'z', 127, 128, 255, 256};
    for (int code : outside) EXPECT_EQ(GlyphMeshFor(code), nullptr) << code;
}

TEST(GlyphMeshTest, IndexListsHoldVertexNumbersAndMarkersAndEndWithAnEmptyPolygon) {
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
        SCOPED_TRACE(Describe(code));
        const GlyphMesh& mesh = *GlyphMeshFor(code);
        // A fatal check, since the next lines index backwards from the end of the list.
        ASSERT_GE(mesh.indexCount, 3);
        EXPECT_EQ(mesh.indices[mesh.indexCount - 2], -1);
        EXPECT_EQ(mesh.indices[mesh.indexCount - 1], -2);
        std::set<int> used;
        int cornersSoFar = 0;
        // The loop leaves out the final -2, so a -2 any earlier fails the range check below.
        for (int i = 0; i < mesh.indexCount - 1; ++i) {
            const int16_t value = mesh.indices[i];
            if (value == -1) {
                EXPECT_GE(cornersSoFar, 3) << "a polygon before the last one has too few corners, entry " << i;
                cornersSoFar = 0;
                continue;
            }
            ASSERT_TRUE(value >= 1 && value <= mesh.vertexCount) << "entry " << i << " is " << value;
            used.insert(value);
            ++cornersSoFar;
        }
        // The set holds distinct numbers from 1 to vertexCount, so equal sizes mean that no vertex
        // is left unused.
        EXPECT_EQ(static_cast<int>(used.size()), mesh.vertexCount) << "every vertex belongs to a polygon";
    }
}

TEST(GlyphMeshTest, GlyphsStayInTheirCellsAndFillThem) {
    double widest = 0;
    std::vector<double> capitalMiddles;
    std::vector<double> capitalHeights;
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
        SCOPED_TRACE(Describe(code));
        const GlyphMesh& mesh = *GlyphMeshFor(code);
        const auto [left, right, bottom, top] = BoundsOf(mesh);
        EXPECT_GE(left, -kHalfWidth);
        EXPECT_LE(right, kHalfWidth);
        EXPECT_GE(bottom, -kHalfHeight);
        EXPECT_LE(top, kHalfHeight);
        EXPECT_NEAR(left + right, 0, 0.01) << "centred across the cell";
        widest = std::max(widest, right - left);
        if (std::isupper(code) || std::isdigit(code)) {
            // The limit is 0.8 * 1.346, about 1.08.
            EXPECT_GT(top - bottom, 0.8 * 2 * kHalfHeight) << "capitals and digits stand most of the cell high";
        }
        if (std::isupper(code)) {
            capitalMiddles.push_back((top + bottom) / 2);
            capitalHeights.push_back(top - bottom);
        }
    }
    // A line of capitals is centred on y = 0 and fills the cell's height (a few, such as Q, reach
    // below the line and are squeezed into the cell), so a caption reads as a word, not letter-spaced.
    std::sort(capitalMiddles.begin(), capitalMiddles.end());
    // Medians are taken so that a few squeezed letters do not count: with 26 capitals the sorted
    // entry 13 is read. The median height must exceed 0.98 * 1.346, about 1.32.
    std::sort(capitalHeights.begin(), capitalHeights.end());
    EXPECT_NEAR(capitalMiddles[capitalMiddles.size() / 2], 0, 0.02);
    EXPECT_GT(capitalHeights[capitalHeights.size() / 2], 0.98 * 2 * kHalfHeight);
    EXPECT_GT(widest, 0.9 * 2 * kHalfWidth);
}

TEST(GlyphMeshTest, CapsFaceFrontAndBackAndWallsAreUprightQuadrilateralsFacingAcross) {
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
        SCOPED_TRACE(Describe(code));
        const GlyphMesh& mesh = *GlyphMeshFor(code);
        for (int i = 0; i < mesh.vertexCount; ++i) {
            const GlyphVertex& v = mesh.vertices[i];
            EXPECT_NEAR(std::hypot(v.nx, v.ny, v.nz), 1, 1e-6) << "vertex " << i;
            EXPECT_TRUE(v.z == 0 || v.z == -kDepth) << "vertex " << i << " z " << v.z;
        }
        std::map<Face, int> counts;
        for (const Polygon& p : PolygonsOf(mesh)) {
            ++counts[p.face];
            const double capNormal = p.face == Face::Front ? 1 : p.face == Face::Back ? -1 : 0;
            if (p.face != Face::Wall) {
                // Cap normals must point exactly along z, towards the side the cap is on.
                for (auto* v : p.corners) EXPECT_TRUE(v->nx == 0 && v->ny == 0 && v->nz == capNormal);
                continue;
            }
            ASSERT_EQ(p.corners.size(), 4u);
            const GlyphVertex* first = p.corners[0];
            for (auto* v : p.corners) {
                EXPECT_TRUE(v->nx == first->nx && v->ny == first->ny && v->nz == 0) << "one normal in the xy-plane";
            }
            const auto [a, b] = FrontEdge(p);
            // The dot product of the edge's direction and the normal is 0 when they are
            // perpendicular.
            EXPECT_NEAR((b->x - a->x) * a->nx + (b->y - a->y) * a->ny, 0, 1e-6) << "normal across the edge";
            // Clockwise seen from outside: the corners' own turning points into the glyph.
            double nx = 0, ny = 0;
            // Newell's sum gives the normal that the corner order implies by the right-hand rule.
            // For (0,0,0), (1,0,0), (1,0,-0.2), (0,0,-0.2) ny is 0.4; with the stored normal
            // (0,-1) the product below is -0.4, as it should be.
            for (size_t i = 0; i < 4; ++i) {
                const GlyphVertex *u = p.corners[i], *w = p.corners[(i + 1) % 4];
                nx += (u->y - w->y) * (u->z + w->z);
                ny += (u->z - w->z) * (u->x + w->x);
            }
            EXPECT_LT(nx * a->nx + ny * a->ny, 0) << "the wall winds clockwise seen from outside";
            for (auto* v : p.corners) {
                const bool underA = v->x == a->x && v->y == a->y, underB = v->x == b->x && v->y == b->y;
                EXPECT_TRUE(underA || underB) << "the back edge lies right behind the front edge";
            }
        }
        // A face that never occurred reads as 0 from the map and fails here. A plain bar meets the
        // minimum with one cap on each side and four walls.
        EXPECT_GE(counts[Face::Front], 1);
        EXPECT_EQ(counts[Face::Back], counts[Face::Front]);
        EXPECT_GE(counts[Face::Wall], 4);
    }
}

TEST(GlyphMeshTest, CapPolygonsAreConvexAndWindOutwards) {
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
        SCOPED_TRACE(Describe(code));
        for (const Polygon& p : PolygonsOf(*GlyphMeshFor(code))) {
            if (p.face == Face::Wall) continue;
            // Seen from outside every cap polygon runs clockwise: the scene's front faces do.
            const double facing = p.face == Face::Front ? -1 : 1;
            // The small margin also rejects polygons flattened to a line, which have no area.
            EXPECT_GT(facing * SignedArea(p.corners), 1e-9);
            const size_t n = p.corners.size();
            double turning = 0;
            for (size_t i = 0; i < n; ++i) {
                const GlyphVertex *a = p.corners[i], *b = p.corners[(i + 1) % n], *c = p.corners[(i + 2) % n];
                // Cross and dot are the sine and cosine of the turn at b, both scaled by the two
                // edge lengths, so atan2 gives the turning angle. Multiplying by facing makes a
                // proper turn positive on both caps.
                const double cross = (b->x - a->x) * (c->y - b->y) - (b->y - a->y) * (c->x - b->x);
                const double dot = (b->x - a->x) * (c->x - b->x) + (b->y - a->y) * (c->y - b->y);
                // The tolerance lets corners in the middle of a straight edge pass despite
                // rounding.
                EXPECT_GE(facing * cross, -1e-12) << "reflex corner";
                EXPECT_FALSE(a->x == b->x && a->y == b->y) << "repeated corner";
                turning += std::atan2(facing * cross, dot);
            }
            // A convex polygon turns once around; a star whose corners all turn left turns more.
            EXPECT_NEAR(turning, 2 * std::numbers::pi, 1e-6);
        }
    }
}

TEST(GlyphMeshTest, CapsCoverExactlyTheAreaTheWallsEnclose) {
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
        SCOPED_TRACE(Describe(code));
        const std::vector<Polygon> polygons = PolygonsOf(*GlyphMeshFor(code));
        double outline = 0;
        // Counts the edges that leave a point minus those that arrive, which is 0 along a closed
        // outline. A missing wall leaves -1 at its start and +1 at its end. Points are matched
        // exactly, so neighbouring walls must share identical coordinates.
        std::map<std::pair<double, double>, int> balance;
        for (const Polygon& p : polygons) {
            if (p.face != Face::Wall) continue;
            const auto [a, b] = FrontEdge(p);
            // A hole's outline runs the other way round, with the solid still on its left, and so
            // subtracts: a unit square with a half-unit square hole comes to 1 - 0.25 = 0.75.
            outline += (a->x * b->y - b->x * a->y) / 2;
            ++balance[{a->x, a->y}];
            --balance[{b->x, b->y}];
        }
        for (const auto& [point, count] : balance) EXPECT_EQ(count, 0) << "outline open at " << point.first << ", " << point.second;
        EXPECT_GT(outline, 0.001);
        // Both caps run clockwise seen from outside, so the front one counts negative seen from +z.
        EXPECT_NEAR(-CapArea(polygons, Face::Front), outline, 1e-6 * outline + 1e-9);
        // Seen from +z the back cap runs counter-clockwise, so its area needs no change of sign.
        EXPECT_NEAR(CapArea(polygons, Face::Back), outline, 1e-6 * outline + 1e-9);
    }
}

TEST(GlyphMeshTest, CountersStayOpenAndSolidShapesStayFull) {
    for (int code : {'O', '0'}) {
        SCOPED_TRACE(Describe(code));
        const GlyphMesh& mesh = *GlyphMeshFor(code);
        const double left = BoundsOf(mesh).left;
        EXPECT_FALSE(GlyphCovers(code, 0, 0)) << "the middle of the counter is empty";
        // The probe sits 0.03 in from the leftmost vertex, at mid-height, so a stroke thinner than
        // that would fail.
        EXPECT_TRUE(GlyphCovers(code, left + 0.03, 0)) << "the stroke beside it is solid";
    }
    // Bars and dots are plain rectangles: their caps fill their bounds.
    for (int code : {'I', '-', '.', '_'}) {
        SCOPED_TRACE(Describe(code));
        const GlyphMesh& mesh = *GlyphMeshFor(code);
        const auto [left, right, bottom, top] = BoundsOf(mesh);
        // The minus sign turns the front cap's clockwise area positive; a notch, a hole or a
        // rounded corner would make it smaller than the bounds.
        EXPECT_NEAR(-CapArea(PolygonsOf(mesh), Face::Front), (right - left) * (top - bottom), 1e-9);
    }
}

}  // namespace
}  // namespace kalvo
