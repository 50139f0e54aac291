/*
 * Reads glyph outlines through FreeType and flattens their curves into straight-edged contours in
 * unscaled font units. Bounds and Contours each load their glyph into the face's single glyph slot
 * first, so neither depends on what was loaded before. Contours then lets FreeType walk the
 * outline, with callbacks that append points to a Flattener, and finally orients and cleans the
 * result.
 */
#include "mkglyphs/outline_reader.h"

#include FT_OUTLINE_H
#include FT_BBOX_H

#include <algorithm>
#include <cmath>

namespace mkglyphs {
namespace {

std::string FreeTypeError(FT_Error code) {
    const char* text = FT_Error_String(code);
    return text != nullptr ? text : "FreeType error " + std::to_string(code);
}

Point ToPoint(const FT_Vector* v) {
    return {static_cast<double>(v->x), static_cast<double>(v->y)};
}

// Collects the flattened outlines while FreeType walks a glyph's contours.
struct Flattener {
    double tolerance;
    std::vector<Contour>* contours;
    // FreeType's curve callbacks do not receive the starting point, so it is remembered here.
    Point last{0, 0};

    // Needs an open contour, which MoveTo provides at the start of each outline.
    void Add(Point p) {
        contours->back().push_back(p);
        last = p;
    }

    // A curve of second derivative at most `bend` strays at most bend / 8 × h² from the chord of a
    // piece of parameter length h, which gives the number of equal pieces that keep to the tolerance.
    int Pieces(double bend) const {
        // A straight curve has bend 0 but still needs one piece, or its end point would be lost.
        // The tolerance must be positive.
        return std::max(1, static_cast<int>(std::ceil(std::sqrt(bend / (8 * tolerance)))));
    }

    void Conic(Point c, Point to) {
        // Copied because Add overwrites `last` with every piece.
        const Point from = last;
        // The second derivative of a conic is constant. From (0,0) by (100,100) to (200,0) the
        // bend is 2 × 200 = 400; with tolerance 2 that gives sqrt(400 / 16) = 5 pieces.
        const double bend = 2 * std::hypot(from.x - 2 * c.x + to.x, from.y - 2 * c.y + to.y);
        const int n = Pieces(bend);
        // Starts at 1 because the starting point is already in the contour; at i = n, t is exactly
        // 1 and the curve ends exactly on `to`.
        for (int i = 1; i <= n; ++i) {
            const double t = static_cast<double>(i) / n, u = 1 - t;
            Add({u * u * from.x + 2 * u * t * c.x + t * t * to.x, u * u * from.y + 2 * u * t * c.y + t * t * to.y});
        }
    }

    void Cubic(Point c1, Point c2, Point to) {
        const Point from = last;
        // The second derivative of a cubic runs linearly between six times these two vectors, so
        // its length is greatest at one of the ends.
        const double bend = 6 * std::max(std::hypot(from.x - 2 * c1.x + c2.x, from.y - 2 * c1.y + c2.y),
                                         std::hypot(c1.x - 2 * c2.x + to.x, c1.y - 2 * c2.y + to.y));
        const int n = Pieces(bend);
        for (int i = 1; i <= n; ++i) {
            const double t = static_cast<double>(i) / n, u = 1 - t;
            const double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
            Add({a * from.x + b * c1.x + d * c2.x + e * to.x, a * from.y + b * c1.y + d * c2.y + e * to.y});
        }
    }
};

// Like the other callbacks, returns 0 because any other value makes FreeType abandon the walk with
// an error.
int MoveTo(const FT_Vector* to, void* user) {
    auto* f = static_cast<Flattener*>(user);
    f->contours->emplace_back();
    f->Add(ToPoint(to));
    return 0;
}

int LineTo(const FT_Vector* to, void* user) {
    static_cast<Flattener*>(user)->Add(ToPoint(to));
    return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    static_cast<Flattener*>(user)->Conic(ToPoint(control), ToPoint(to));
    return 0;
}

int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
    static_cast<Flattener*>(user)->Cubic(ToPoint(control1), ToPoint(control2), ToPoint(to));
    return 0;
}

}  // namespace

std::unique_ptr<OutlineReader> OutlineReader::Open(const std::string& path, std::string& error) {
    FT_Library library = nullptr;
    if (FT_Error e = FT_Init_FreeType(&library)) {
        error = "while starting FreeType: " + FreeTypeError(e);
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_Error e = FT_New_Face(library, path.c_str(), 0, &face)) {
        // No reader owns the library yet, so it has to be released by hand.
        FT_Done_FreeType(library);
        error = "while opening the font " + path + ": " + FreeTypeError(e);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot call it. From here on the reader owns
    // both handles.
    return std::unique_ptr<OutlineReader>(new OutlineReader(library, face));
}

// The face is declared after the library and so is destroyed first; FT_Done_FreeType also discards
// the library's faces, and the reverse order would release the face twice.
OutlineReader::OutlineReader(FT_Library library, FT_Face face) : m_library(library), m_face(face) {}

bool OutlineReader::Load(int code, std::string& error) {
    const FT_UInt index = FT_Get_Char_Index(m_face.get(), static_cast<FT_ULong>(code));
    // Index 0 is the font's missing-glyph symbol, which would otherwise be taken for the
    // character.
    if (index == 0) {
        error = "the font has no glyph for code " + std::to_string(code);
        return false;
    }
    // Without scaling, coordinates stay in font units and no character size has to be set first.
    if (FT_Error e = FT_Load_Glyph(m_face.get(), index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) {
        error = "while loading the glyph of code " + std::to_string(code) + ": " + FreeTypeError(e);
        return false;
    }
    // A blank glyph such as a space loads without error but has no contours, so it is refused
    // here.
    if (m_face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || m_face->glyph->outline.n_contours == 0) {
        error = "the glyph of code " + std::to_string(code) + " has no outline";
        return false;
    }
    return true;
}

bool OutlineReader::Bounds(int code, Box& box, std::string& error) {
    if (!Load(code, error)) return false;
    FT_BBox bbox;
    if (FT_Error e = FT_Outline_Get_BBox(&m_face->glyph->outline, &bbox)) {
        error = "while measuring the glyph of code " + std::to_string(code) + ": " + FreeTypeError(e);
        return false;
    }
    box = {static_cast<double>(bbox.xMin), static_cast<double>(bbox.yMin), static_cast<double>(bbox.xMax),
           static_cast<double>(bbox.yMax)};
    return true;
}

bool OutlineReader::Contours(int code, double tolerance, std::vector<Contour>& contours, std::string& error) {
    if (!Load(code, error)) return false;
    contours.clear();
    Flattener flattener{tolerance, &contours};
    FT_Outline_Funcs funcs{};
    funcs.move_to = MoveTo;
    funcs.line_to = LineTo;
    funcs.conic_to = ConicTo;
    funcs.cubic_to = CubicTo;
    FT_Outline* outline = &m_face->glyph->outline;
    if (FT_Error e = FT_Outline_Decompose(outline, &funcs, &flattener)) {
        error = "while walking the outline of code " + std::to_string(code) + ": " + FreeTypeError(e);
        return false;
    }
    // TrueType fills to the right of a contour; we want the filled side on the left.
    if (FT_Outline_Get_Orientation(outline) == FT_ORIENTATION_TRUETYPE)
        for (Contour& contour : contours) std::reverse(contour.begin(), contour.end());
    // Also removes the repeated starting point left when FreeType closes a contour with a line
    // back to it.
    CleanContours(contours, tolerance * 1e-3);
    return true;
}

}  // namespace mkglyphs
