#include "mkglyphs/convex_merger.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace mkglyphs {
namespace {

using Polygon = std::vector<int>;
using Edge = std::pair<int, int>;

// `polygon` turned so that it starts at `first`.
Polygon StartingAt(const Polygon& polygon, int first) {
    Polygon turned(polygon);
    std::rotate(turned.begin(), std::find(turned.begin(), turned.end(), first), turned.end());
    return turned;
}

// The union of `p`, which has the edge a→b, and `q`, which has b→a, walked counter-clockwise.
Polygon Join(const Polygon& p, const Polygon& q, int a, int b) {
    Polygon joined = StartingAt(p, b);  // b ... a
    const Polygon rest = StartingAt(q, a);  // a ... b
    joined.insert(joined.end(), rest.begin() + 1, rest.end() - 1);
    return joined;
}

bool ConvexAt(const std::vector<Point>& points, const Polygon& polygon, size_t i) {
    const size_t n = polygon.size();
    return Cross(points[polygon[(i + n - 1) % n]], points[polygon[i]], points[polygon[(i + 1) % n]]) >= 0;
}

// Only the corners at the ends of the removed edge can have become reflex; a polygon that would visit a
// point twice (two polygons meeting along more than one edge) is refused as well.
bool Acceptable(const std::vector<Point>& points, const Polygon& joined, int a, int b) {
    if (std::set<int>(joined.begin(), joined.end()).size() != joined.size()) return false;
    for (size_t i = 0; i < joined.size(); ++i)
        if ((joined[i] == a || joined[i] == b) && !ConvexAt(points, joined, i)) return false;
    return true;
}

std::map<Edge, size_t> EdgeOwners(const std::vector<Polygon>& polygons) {
    std::map<Edge, size_t> owners;
    for (size_t k = 0; k < polygons.size(); ++k)
        for (size_t i = 0; i < polygons[k].size(); ++i)
            owners[{polygons[k][i], polygons[k][(i + 1) % polygons[k].size()]}] = k;
    return owners;
}

// One sweep over all shared edges; each polygon takes part in at most one join per sweep, so the
// edge table stays valid. Returns whether anything was joined.
bool MergeSweep(const std::vector<Point>& points, std::vector<Polygon>& polygons) {
    const std::map<Edge, size_t> owners = EdgeOwners(polygons);
    std::vector<bool> touched(polygons.size(), false);
    bool merged = false;
    for (const auto& [edge, p] : owners) {
        const auto other = owners.find({edge.second, edge.first});
        if (other == owners.end()) continue;
        const size_t q = other->second;
        if (p == q || touched[p] || touched[q]) continue;
        Polygon joined = Join(polygons[p], polygons[q], edge.first, edge.second);
        if (!Acceptable(points, joined, edge.first, edge.second)) continue;
        polygons[p] = std::move(joined);
        polygons[q].clear();
        touched[p] = touched[q] = true;
        merged = true;
    }
    std::erase_if(polygons, [](const Polygon& polygon) { return polygon.empty(); });
    return merged;
}

}  // namespace

std::vector<std::vector<int>> MergeConvex(const std::vector<Point>& points, std::vector<std::vector<int>> polygons) {
    while (MergeSweep(points, polygons)) {
    }
    return polygons;
}

}  // namespace mkglyphs
