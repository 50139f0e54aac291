#pragma once

#include <cstdint>

namespace kalvo {

// The scene's solid letters as data: one extruded mesh per character code 33 to 95, made at build
// time from a bold sans font. Each glyph sits in a cell centred on the origin (x within ±0.595, y
// within ±0.673), its front cap in z = 0 facing +z, its back cap in z = -0.2 facing -z, and side
// walls with normals in the xy-plane.
constexpr int kFirstGlyphCode = 33;
constexpr int kLastGlyphCode = 95;
constexpr int kGlyphCount = kLastGlyphCode - kFirstGlyphCode + 1;

// One vertex of one face: a vertex shared by faces with different normals is stored once per face.
struct GlyphVertex {
    double x, y, z;
    double nx, ny, nz;
};

// `indices` lists the polygons, each a filled convex polygon: a value k of 1 or more is vertex k - 1,
// -1 ends a polygon and starts the next, -2 ends the glyph. Every list ends with -1, -2.
struct GlyphMesh {
    const GlyphVertex* vertices;
    int vertexCount;
    const int16_t* indices;
    int indexCount;
};

// The mesh of `code`, or nullptr when the code has no glyph (space, lower case, bytes above 95).
const GlyphMesh* GlyphMeshFor(int code);

}  // namespace kalvo
