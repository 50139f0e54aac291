#pragma once

#include <cstdint>

#include "scene/glyph_meshes.h"

namespace kalvo {

// Made at build time by tools/mkglyphs; each table is indexed by character code - kFirstGlyphCode.
extern const GlyphVertex* const kGlyphVertexTable[kGlyphCount];
extern const int16_t* const kGlyphIndexTable[kGlyphCount];
extern const int kGlyphVertexCounts[kGlyphCount];
extern const int kGlyphIndexCounts[kGlyphCount];

}  // namespace kalvo
