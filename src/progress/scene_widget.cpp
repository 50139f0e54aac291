/*
 * Hosts the scene in a Qt GL widget: initializeGL makes the renderer once a context exists, and
 * each paint asks the shared SceneState for its next frame, so a repaint for whatever reason moves
 * the scene on.
 */
#include "progress/scene_widget.h"

#include <GL/gl.h>

#include "platform/system_info.h"
#include "progress/scene_renderer.h"
#include "progress/scene_state.h"

namespace kalvo {

QSurfaceFormat SceneWidget::Format() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setDepthBufferSize(24);
    return format;
}

SceneWidget::SceneWidget(SceneState& state, QWidget* parent) : QOpenGLWidget(parent), m_state(state) {
    // QOpenGLWidget takes a format only before its context is made, hence in the constructor.
    setFormat(Format());
}

// The textures and whatever the glyph drawer keeps belong to the context, which must be current
// while they go.
SceneWidget::~SceneWidget() {
    if (!m_renderer) return;
    makeCurrent();
    m_renderer.reset();
    doneCurrent();
}

bool SceneWidget::DrawNow() {
    if (!isValid() || !m_renderer) return false;
    makeCurrent();
    paintGL();
    // Waits for GL to finish, so a timed call covers the drawing and not just its queuing.
    glFinish();
    doneCurrent();
    return true;
}

void SceneWidget::initializeGL() { m_renderer = std::make_unique<SceneRenderer>(); }

void SceneWidget::paintGL() {
    if (m_renderer) m_renderer->Draw(m_state.AdvanceFrame(CurrentTime()));
}

}  // namespace kalvo
