#pragma once

namespace kalvo {

// Whether the point (x, y), in the glyph's own units, lies on the front cap of the glyph of `code`:
// what an orthographic view along -z shows of it. False for codes without a glyph.
bool GlyphCovers(int code, double x, double y);

}  // namespace kalvo
