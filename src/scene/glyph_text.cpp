#include "scene/glyph_text.h"

#include <QOpenGLContext>

#include <GL/gl.h>

namespace kalvo {
namespace {

// Caption glyphs stand one unit apart at half their depth, so a caption is about one unit per byte
// wide and 0.1 deep.
constexpr double kCaptionDepthScale = 0.5;

// Drive marker texts, relative to the marker.
constexpr double kLetterX = -0.15;
constexpr double kColonX = 0.15;
constexpr double kLetterY = 0.4;
constexpr double kMarkerTextZ = 0.2;
constexpr double kLetterScale = 0.5;
constexpr double kLabelY = -0.2;
constexpr double kLabelScale = 0.25;
// Label cells stand closer than their width, so neighbouring label glyphs overlap slightly.
constexpr double kLabelAdvance = 0.175;

// Each polygon is one filled GL polygon; the stored normals light the caps flat and the walls by
// their own facing.
void DrawMesh(const GlyphMesh& mesh) {
    glBegin(GL_POLYGON);
    for (const int16_t* entry = mesh.indices; *entry != -2; ++entry) {
        if (*entry == -1) {
            glEnd();
            glBegin(GL_POLYGON);
            continue;
        }
        const GlyphVertex& v = mesh.vertices[*entry - 1];
        glNormal3d(v.nx, v.ny, v.nz);
        glVertex3d(v.x, v.y, v.z);
    }
    glEnd();
}

// A display list holding the glyph's polygons, or 0 when the context has no list to give.
GLuint Compile(const GlyphMesh& mesh) {
    const GLuint list = glGenLists(1);
    if (list == 0) return 0;
    glNewList(list, GL_COMPILE);
    DrawMesh(mesh);
    glEndList();
    return list;
}

int CodeOf(char byte) {
    return static_cast<unsigned char>(byte);
}

}  // namespace

GlyphText::GlyphText() = default;

GlyphText::~GlyphText() {
    // Lists live in the context; when it is already gone, so are they.
    if (QOpenGLContext::currentContext() == nullptr) return;
    for (unsigned int list : m_lists)
        if (list != 0) glDeleteLists(list, 1);
}

void GlyphText::DrawGlyph(int code) {
    const GlyphMesh* mesh = GlyphMeshFor(code);
    if (mesh == nullptr) return;
    unsigned int& list = m_lists[code - kFirstGlyphCode];
    if (list == 0) list = Compile(*mesh);
    if (list != 0) {
        glCallList(list);
        return;
    }
    DrawMesh(*mesh);
}

void GlyphText::DrawCaptionLine(std::string_view text, double alpha) {
    glColor4d(1, 1, 1, alpha);
    double x = -static_cast<double>(text.size()) * 0.5;
    for (char byte : text) {
        glPushMatrix();
        glTranslated(x, 0, 0);
        glScaled(1, 1, kCaptionDepthScale);
        DrawGlyph(CodeOf(byte));
        glPopMatrix();
        x += 1;
    }
}

void GlyphText::DrawDriveLetter(char letter) {
    glColor4d(1, 1, 0, 1);
    DrawPlaced(CodeOf(letter), kLetterX, kLetterY, kLetterScale);
    DrawPlaced(':', kColonX, kLetterY, kLetterScale);
}

void GlyphText::DrawCapacityLabel(std::string_view label) {
    glColor4d(1, 0, 0, 0.5);
    for (size_t i = 0; i < label.size(); ++i)
        DrawPlaced(CodeOf(label[i]), (static_cast<double>(i) - 1) * kLabelAdvance, kLabelY, kLabelScale);
}

void GlyphText::DrawPlaced(int code, double x, double y, double scale) {
    glPushMatrix();
    glTranslated(x, y, kMarkerTextZ);
    glScaled(scale, scale, scale);
    DrawGlyph(code);
    glPopMatrix();
}

}  // namespace kalvo
