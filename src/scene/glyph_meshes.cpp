/*
 * Gathers the build-time glyph tables into one array of meshes and looks them up by character
 * code.
 */
#include "scene/glyph_meshes.h"

#include <array>

#include "scene/glyph_tables.h"

namespace kalvo {
namespace {

std::array<GlyphMesh, kGlyphCount> MakeMeshes() {
    std::array<GlyphMesh, kGlyphCount> meshes{};
    for (int i = 0; i < kGlyphCount; ++i)
        meshes[i] = {kGlyphVertexTable[i], kGlyphVertexCounts[i], kGlyphIndexTable[i], kGlyphIndexCounts[i]};
    return meshes;
}

}  // namespace

const GlyphMesh* GlyphMeshFor(int code) {
    // Built on the first call and kept, so returned pointers stay valid between calls.
    static const std::array<GlyphMesh, kGlyphCount> meshes = MakeMeshes();
    if (code < kFirstGlyphCode || code > kLastGlyphCode) return nullptr;
    // Code 65 gives entry 32.
    return &meshes[code - kFirstGlyphCode];
}

}  // namespace kalvo
