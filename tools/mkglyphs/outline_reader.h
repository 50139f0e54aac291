#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>
#include <vector>

#include "mkglyphs/geometry.h"

namespace mkglyphs {

struct Box {
    double xMin;
    double yMin;
    double xMax;
    double yMax;
};

// The outlines of one font's glyphs in font units, with their curves flattened into straight edges.
class OutlineReader {
public:
    // Opens the font file; on failure `error` says what went wrong and nullptr is returned.
    static std::unique_ptr<OutlineReader> Open(const std::string& path, std::string& error);

    // The exact bounds of the glyph of `code` (curves included), or false when the font has no
    // outline for it.
    bool Bounds(int code, Box& box, std::string& error);
    // The glyph's outlines, no point farther than `tolerance` font units from the true curve.
    bool Contours(int code, double tolerance, std::vector<Contour>& contours, std::string& error);

private:
    struct LibraryDone {
        void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    };
    struct FaceDone {
        void operator()(FT_Face face) const { FT_Done_Face(face); }
    };

    OutlineReader(FT_Library library, FT_Face face);
    bool Load(int code, std::string& error);

    std::unique_ptr<FT_LibraryRec_, LibraryDone> m_library;
    std::unique_ptr<FT_FaceRec_, FaceDone> m_face;
};

}  // namespace mkglyphs
