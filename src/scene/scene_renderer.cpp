/*
 * Replays a worked-out SceneFrame as fixed-function GL calls and decides nothing about movement.
 * Draw sends new pictures to the textures, clears, sets the scene camera and light, then paints
 * floor, markers, wall, pictures, clock and caption. That order matters: the wall is drawn without
 * depth testing, and the caption wipes the depth buffer. The helpers that draw inside the scene
 * restore the matrix, lighting and texturing they change, since the next one relies on them.
 */
#include "scene/scene_renderer.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <numbers>

namespace kalvo {

namespace {

constexpr double kDegree = std::numbers::pi / 180;

// The grids are green at rest and red during a run, as is the background's tint.
void GridColour(bool running) {
    if (running) {
        glColor4d(0.4, 0, 0, 1);
    } else {
        glColor4d(0, 0.4, 0, 1);
    }
}

void Line(double x1, double y1, double z1, double x2, double y2, double z2) {
    glVertex3d(x1, y1, z1);
    glVertex3d(x2, y2, z2);
}

// A point light at `at`, in the coordinates the current camera set.
void PlaceLight(const SceneVector& at) {
    // The fourth component 1 makes the light positional. GL transforms it by the modelview matrix
    // in force at the call, so LookThrough has to run first.
    const GLfloat position[] = {static_cast<GLfloat>(at.x), static_cast<GLfloat>(at.y), static_cast<GLfloat>(at.z), 1};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
}

}  // namespace

SceneRenderer::SceneRenderer() {
    SetUpState();
    glGenTextures(2, m_textures.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (unsigned int texture : m_textures) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // The default minifying filter expects mipmaps, which Upload does not make; without this
        // line the textures would be incomplete and the pictures untextured.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
}

SceneRenderer::~SceneRenderer() { glDeleteTextures(2, m_textures.data()); }

// Clockwise polygons face the viewer; the light follows the colour through colour material.
void SceneRenderer::SetUpState() {
    glClearColor(0, 0, 0, 1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    const GLfloat diffuse[] = {1, 1, 1, 1};
    const GLfloat position[] = {0, 0.2f, 1, 0};
    const GLfloat ambient[] = {0, 0, 0, 1};
    const GLfloat specular[] = {1, 1, 1, 1};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    // Scaling distorts normals: the z scale of 0.025 in DrawMarker would make a front normal 40
    // long and overlight the card.
    glEnable(GL_NORMALIZE);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMateriali(GL_FRONT, GL_SHININESS, 64);
}

void SceneRenderer::Draw(const SceneFrame& frame) {
    if (!frame.drawn) return;
    for (const TextureUpload& upload : frame.uploads) Upload(upload);
    if (frame.running) {
        glClearColor(0.15f, 0, 0, 1);
    } else {
        glClearColor(0, 0, 0, 1);
    }
    // The frame is shown as an image that keeps its alpha: blending must not make it see-through.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // glClear obeys the colour mask, so alpha writes, left off by the previous frame, must be on
    // here to reset alpha to 1.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    LookThrough(frame.camera);
    glEnable(GL_LIGHTING);
    PlaceLight(frame.light);
    DrawFloorGrid(frame.running);
    for (const MarkerView& marker : frame.markers) DrawMarker(marker);
    if (frame.showPictures) {
        DrawCylinderGrid(frame.running);
        for (const ThumbnailView& thumbnail : frame.thumbnails) {
            DrawThumbnail(thumbnail);
            DrawHistogram(thumbnail);
        }
    }
    if (frame.clock.shown) m_clock.Draw(frame.clock, frame.panelAspect);
    if (frame.caption.shown) DrawCaption(frame);
}

void SceneRenderer::Upload(const TextureUpload& upload) {
    glBindTexture(GL_TEXTURE_2D, m_textures[upload.slot]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A slot's first picture creates the texture's storage; later ones overwrite it in place, as
    // the size is the same. GL reads kSlotSide × kSlotSide × 3 bytes from the vector without
    // checking its length.
    if (!m_defined[upload.slot]) {
        glTexImage2D(GL_TEXTURE_2D, 0, 3, kSlotSide, kSlotSide, 0, GL_RGB, GL_UNSIGNED_BYTE, upload.pixels.data());
        m_defined[upload.slot] = true;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSlotSide, kSlotSide, GL_RGB, GL_UNSIGNED_BYTE, upload.pixels.data());
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void SceneRenderer::LookThrough(const SceneCamera& camera) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(camera.fovy, camera.aspect, camera.zNear, camera.zFar);
    // Left selected on return, because the pushes and translations that follow must act on the
    // modelview matrix.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(camera.eye.x, camera.eye.y, camera.eye.z, camera.center.x, camera.center.y, camera.center.z, 0, 1, 0);
}

// A quarter-unit grid under the row of drives, x 0 to 26 and y -2 to 2.
void SceneRenderer::DrawFloorGrid(bool running) {
    glDisable(GL_LIGHTING);
    glLineWidth(1);
    GridColour(running);
    glBegin(GL_LINES);
    for (int i = 0; i <= 104; ++i) Line(i * 0.25, -2, 0, i * 0.25, 2, 0);
    for (int i = 0; i <= 16; ++i) Line(0, -2 + i * 0.25, 0, 26, -2 + i * 0.25, 0);
    glEnd();
    glEnable(GL_LIGHTING);
}

// The carousel's wall: a cylinder of radius 7 between heights 5 and 10, behind everything.
void SceneRenderer::DrawCylinderGrid(bool running) {
    // Without the depth test GL writes no depth either, so the pictures drawn next cover the wall
    // wherever they stand.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glLineWidth(1);
    GridColour(running);
    glBegin(GL_LINES);
    // 72 steps, each with one upright and 11 level segments to the next angle; the step at 355
    // ends at 360 and closes the ring.
    for (int a = 0; a < 360; a += 5) {
        const double ca = 7 * std::cos(a * kDegree);
        const double sa = 7 * std::sin(a * kDegree);
        const double cb = 7 * std::cos((a + 5) * kDegree);
        const double sb = 7 * std::sin((a + 5) * kDegree);
        Line(ca, 5, sa, ca, 10, sa);
        for (int i = 0; i <= 10; ++i) Line(ca, 5 + i * 0.5, sa, cb, 5 + i * 0.5, sb);
    }
    glEnd();
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
}

void SceneRenderer::DrawMarker(const MarkerView& marker) {
    const SceneVector& p = marker.position;
    glPushMatrix();
    glTranslated(p.x, p.y, p.z);
    // Letter and label come before the scaling and so escape it; the card's cube then shrinks to
    // 0.9 wide, 2 high and 0.05 deep.
    m_glyphs.DrawDriveLetter(marker.letter);
    m_glyphs.DrawCapacityLabel(marker.label);
    glTranslated(0, 0, 0.1);
    glScaled(0.45, 1, 0.025);
    glColor4d(marker.body.red, marker.body.green, marker.body.blue, 1);
    DrawCardBody();
    glPopMatrix();
}

// The cube from -1 to 1, its front ribbed into vertical strips so that the moving light plays on it.
void SceneRenderer::DrawCardBody() {
    glNormal3d(0, 0, 1);
    // Fixed-function GL lights only the vertices and blends between them, so the front needs many
    // small cells for a highlight to move across it.
    for (int column = 0; column < 8; ++column) {
        const double b = -1 + column * 0.25;
        glBegin(GL_TRIANGLE_STRIP);
        for (int row = 0; row <= 8; ++row) {
            const double q = -1 + row * 0.25;
            // Right before left makes the strip clockwise from the front; the other order would be
            // culled.
            glVertex3d(b + 0.25, q, 1);
            glVertex3d(b, q, 1);
        }
        glEnd();
    }
    static const struct {
        double normal[3];
        double corners[4][3];
    } kSides[] = {
        {{0, 0, -1}, {{-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, -1}}},
        {{1, 0, 0}, {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}},
        {{-1, 0, 0}, {{-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}}},
        {{0, 1, 0}, {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}}},
        {{0, -1, 0}, {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}},
    };
    glBegin(GL_QUADS);
    for (const auto& side : kSides) {
        glNormal3dv(side.normal);
        for (const auto& corner : side.corners) glVertex3dv(corner);
    }
    glEnd();
}

// The picture on a grey backing panel that darkens downwards, squeezed to the picture's aspect.
void SceneRenderer::DrawThumbnail(const ThumbnailView& thumbnail) const {
    const SceneVector& p = thumbnail.position;
    glPushMatrix();
    glTranslated(p.x, p.y, p.z);
    glRotated(thumbnail.turn, 0, 1, 0);
    // The last transform acts first: the shape shifts left to make room for the histogram, then is
    // flattened, turned and put in place. With aspect 2 the picture is 2 wide and 1 high; aspect
    // must not be 0.
    glScaled(1, 1 / thumbnail.aspect, 0.1);
    glTranslated(-0.5, 0, 0);
    glBegin(GL_QUADS);
    glNormal3d(0, 0, 1);
    glColor4d(0.5, 0.5, 0.5, 1);
    glVertex3d(-1.3, 1.5, 0.95);
    glVertex3d(4, 1.5, 0.95);
    glColor4d(0.2, 0.2, 0.2, 1);
    glVertex3d(4, -1.5, 0.95);
    glVertex3d(-1.3, -1.5, 0.95);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, m_textures[thumbnail.slot]);
    glEnable(GL_TEXTURE_2D);
    // The texture is multiplied by the current colour, so the panel's last grey of 0.2 would
    // darken the picture.
    glColor4d(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glNormal3d(0, 0, 1);
    // Rows are stored bottom first, so t = 1 is the picture's top edge.
    glTexCoord2d(0, 1);
    glVertex3d(-1, 1, 1);
    glTexCoord2d(1, 1);
    glVertex3d(1, 1, 1);
    glTexCoord2d(1, 0);
    glVertex3d(1, -1, 1);
    glTexCoord2d(0, 0);
    glVertex3d(-1, -1, 1);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

// 64 white bars to the right of the picture, one per brightness band.
void SceneRenderer::DrawHistogram(const ThumbnailView& thumbnail) {
    const SceneVector& p = thumbnail.position;
    glPushMatrix();
    glTranslated(p.x, p.y, p.z);
    glRotated(thumbnail.turn, 0, 1, 0);
    // The aspect squeeze is left out, so the histogram keeps its size for any picture. It starts
    // at x 0.7, just right of the picture's edge at 0.5.
    glTranslated(3.2, -0.6, 0);
    glScaled(2.5, 0.1, 0.1);
    glColor4d(1, 1, 1, 1);
    glBegin(GL_QUAD_STRIP);
    glNormal3d(0, 0, 1);
    for (int i = 0; i < kHistogramBins; ++i) {
        glVertex3d(i / 64.0 - 1, -1, 1);
        // A bin of 100 lifts the top from -1 to 0, which is 0.1 unit after scaling.
        glVertex3d(i / 64.0 - 1, thumbnail.bins[i] * 0.01 - 1, 1);
    }
    glEnd();
    glPopMatrix();
}

// The caption over everything drawn so far, through its own camera.
void SceneRenderer::DrawCaption(const SceneFrame& frame) {
    // Depths left by the scene's camera could otherwise hide parts of the caption.
    glClear(GL_DEPTH_BUFFER_BIT);
    LookThrough(frame.caption.camera);
    glEnable(GL_BLEND);
    glEnable(GL_LIGHTING);
    PlaceLight(frame.captionLight);
    m_glyphs.DrawCaptionLine(frame.caption.text, frame.caption.alpha);
    // Draw does not reset blending itself, so left on it would carry over into the next frame.
    glDisable(GL_BLEND);
}

}  // namespace kalvo
