// Until the glyph meshes land: every glyph a small filled quad in its cell, so that the scene's
// layout of letters, labels and captions can be seen and tested.
#include "progress/glyph_text.h"

#include <GL/gl.h>

namespace kalvo {

struct GlyphText::Lists {};

GlyphText::GlyphText() : m_lists(nullptr) {}

GlyphText::~GlyphText() = default;

// Clockwise, as the scene's front faces are.
void GlyphText::DrawGlyph(int code) {
    if (code < 33 || code > 95) return;
    glBegin(GL_QUADS);
    glNormal3d(0, 0, 1);
    glVertex3d(-0.45, 0.6, 0);
    glVertex3d(0.45, 0.6, 0);
    glVertex3d(0.45, -0.6, 0);
    glVertex3d(-0.45, -0.6, 0);
    glEnd();
}

void GlyphText::DrawCaptionLine(std::string_view text, double alpha) {
    glColor4d(1, 1, 1, alpha);
    double x = -static_cast<double>(text.size()) * 0.5;
    for (char c : text) {
        glPushMatrix();
        glTranslated(x, 0, 0);
        glScaled(1, 1, 0.5);
        DrawGlyph(static_cast<unsigned char>(c));
        glPopMatrix();
        x += 1;
    }
}

void GlyphText::DrawDriveLetter(char letter) {
    glColor4d(1, 1, 0, 1);
    const struct {
        double x;
        int code;
    } cells[] = {{-0.15, static_cast<unsigned char>(letter)}, {0.15, ':'}};
    for (const auto& cell : cells) {
        glPushMatrix();
        glTranslated(cell.x, 0.4, 0.2);
        glScaled(0.5, 0.5, 0.5);
        DrawGlyph(cell.code);
        glPopMatrix();
    }
}

void GlyphText::DrawCapacityLabel(std::string_view label) {
    glColor4d(1, 0, 0, 0.5);
    for (size_t i = 0; i < label.size(); ++i) {
        glPushMatrix();
        glTranslated((static_cast<double>(i) - 1) * 0.175, -0.2, 0.2);
        glScaled(0.25, 0.25, 0.25);
        DrawGlyph(static_cast<unsigned char>(label[i]));
        glPopMatrix();
    }
}

}  // namespace kalvo
