#pragma once

#include <array>
#include <string_view>

#include "scene/glyph_meshes.h"

namespace kalvo {

// The scene's solid letters: one extruded mesh for each character code 33 to 95, drawn with OpenGL
// 1.1 calls. Every call needs the scene's GL context current, from construction to destruction, so
// that what the drawer keeps in that context (display lists, say) lives as long as the context.
class GlyphText {
public:
    GlyphText();
    ~GlyphText();
    GlyphText(const GlyphText&) = delete;
    GlyphText& operator=(const GlyphText&) = delete;

    // One glyph at the origin of the current model-view matrix, in the current colour; codes outside
    // 33..95 draw nothing.
    void DrawGlyph(int code);
    // A one-line caption around the origin in white with `alpha`: cell i (from 0) of n is centred at
    // x = i - n / 2, each glyph at half depth; bytes without a glyph leave their cell empty.
    void DrawCaptionLine(std::string_view text, double alpha);
    // A drive marker's texts relative to the marker: the letter and a colon in yellow, and the
    // capacity label below them in half-transparent red.
    void DrawDriveLetter(char letter);
    void DrawCapacityLabel(std::string_view label);

private:
    // One glyph at (x, y, 0.2) from the current origin, scaled by `scale` on all axes.
    void DrawPlaced(int code, double x, double y, double scale);

    // One display list per glyph, made the first time the glyph is drawn; 0 while it has none.
    std::array<unsigned int, kGlyphCount> m_lists{};
};

}  // namespace kalvo
