#include "scene/clock_panel_renderer.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <numbers>

namespace kalvo {

namespace {

constexpr double kFaceRadius = 2.5;
constexpr double kHalfHeight = 2.8;

// A hand: the unit line from (0, -1) to (0, 1), shifted up so that it turns about its lower part.
void DrawHand(double angle, double length, double width) {
    glLineWidth(static_cast<GLfloat>(width));
    glPushMatrix();
    glRotated(angle, 0, 0, 1);
    glScaled(1, length, 1);
    glTranslated(0, 0.7, 0);
    glBegin(GL_LINES);
    glVertex3d(0, -1, 0);
    glVertex3d(0, 1, 0);
    glEnd();
    glPopMatrix();
}

}  // namespace

void ClockPanelRenderer::Draw(const ClockPanel& panel, double panelAspect) const {
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kHalfHeight * panelAspect, kHalfHeight * panelAspect, -kHalfHeight, kHalfHeight, 0.1, 20);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, 11, 0, 0, 0, 0, 1, 0);
    glTranslated(-10, panel.y, 0);
    DrawFace(panel.face);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
}

void ClockPanelRenderer::DrawFace(const ClockFace& face) const {
    glEnable(GL_BLEND);
    glEnable(GL_LINE_SMOOTH);
    glTranslated(0, 0.3, 0);
    glColor4d(0, 0, 0, 0.5);
    glBegin(GL_TRIANGLE_FAN);
    glVertex3d(0, 0, 0);
    for (int n = 0; n >= -12; --n) {
        const double a = n / 12.0 * 2 * std::numbers::pi;
        glVertex3d(kFaceRadius * std::cos(a), kFaceRadius * std::sin(a), 0);
    }
    glEnd();
    glColor4d(1, 1, 1, 1);
    DrawHand(face.hourAngle, 1, 4);
    DrawHand(face.minuteAngle, 1.4, 3);
    DrawDate(face.date);
    glColor4d(1, 0, 0, 1);
    DrawHand(face.secondAngle, 1.4, 1);
    DrawSweep(face);
    glDisable(GL_BLEND);
    glDisable(GL_LINE_SMOOTH);
}

// The raster colour is taken at glRasterPos, so the colour is set first.
void ClockPanelRenderer::DrawDate(const std::string& date) const {
    glColor4d(1, 1, 1, 1);
    glRasterPos3d(-1.85, -3, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (char c : date) glBitmap(8, 8, 0, 0, ClockFont::kAdvance, 0, m_font.Glyph(static_cast<unsigned char>(c)));
}

// Transparent at the centre, dark red towards the rim, most opaque at the second hand's new place.
void ClockPanelRenderer::DrawSweep(const ClockFace& face) {
    if (face.sweep.empty()) return;
    glBegin(GL_TRIANGLE_FAN);
    glColor4d(0, 0, 0, 0);
    glVertex3d(0, 0, 0);
    for (const SweepPoint& point : face.sweep) {
        glColor4d(0.5, 0, 0, point.alpha);
        glVertex3d(point.x, point.y, 0);
    }
    glEnd();
}

}  // namespace kalvo
