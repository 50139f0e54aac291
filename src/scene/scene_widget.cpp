#include "scene/scene_widget.h"

#include <QOpenGLFramebufferObject>
#include <QPainter>

#include <iterator>

#include <GL/gl.h>

#include "platform/system_info.h"
#include "scene/scene_renderer.h"
#include "scene/scene_state.h"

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

SceneWidget::SceneWidget(SceneState& state, std::function<void()> beforeFrame, QWidget* parent)
    : QWidget(parent), m_state(state), m_beforeFrame(std::move(beforeFrame)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_surface.setFormat(Format());
    m_surface.create();
    m_context.setFormat(Format());
    if (!m_surface.isValid() || !m_context.create() || !m_context.makeCurrent(&m_surface)) return;
    m_renderer = std::make_unique<SceneRenderer>();
    m_context.doneCurrent();
}

// The textures and whatever the glyph drawer keeps belong to the context, which must be current
// while they go.
SceneWidget::~SceneWidget() {
    if (!m_renderer || !m_context.makeCurrent(&m_surface)) return;
    m_renderer.reset();
    m_buffer.reset();
    m_context.doneCurrent();
}

// The frame buffer follows the widget's size in device pixels, so that a screen scaled up shows the
// scene as sharp as any other.
bool SceneWidget::MakeCurrent() {
    if (!m_renderer || !m_context.makeCurrent(&m_surface)) return false;
    const QSize size = (QSizeF(this->size()) * devicePixelRatioF()).toSize().expandedTo(QSize(1, 1));
    if (!m_buffer || m_buffer->size() != size) {
        m_buffer = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::Depth);
    }
    if (!m_buffer->isValid() || !m_buffer->bind()) return false;
    glViewport(0, 0, size.width(), size.height());
    return true;
}

void SceneWidget::AdvanceUnseen() {
    if (m_beforeFrame) m_beforeFrame();
    for (TextureUpload& upload : m_state.AdvanceFrame(CurrentTime()).uploads) {
        std::erase_if(m_unseenUploads, [&upload](const TextureUpload& kept) { return kept.slot == upload.slot; });
        m_unseenUploads.push_back(std::move(upload));
    }
}

// A slot's picture taken while unseen goes in first, so that a newer one of the same slot wins.
SceneFrame SceneWidget::NextFrame() {
    if (m_beforeFrame) m_beforeFrame();
    SceneFrame frame = m_state.AdvanceFrame(CurrentTime());
    if (m_unseenUploads.empty()) return frame;
    frame.uploads.insert(frame.uploads.begin(), std::make_move_iterator(m_unseenUploads.begin()),
                         std::make_move_iterator(m_unseenUploads.end()));
    m_unseenUploads.clear();
    return frame;
}

bool SceneWidget::DrawNow() {
    if (!MakeCurrent()) return false;
    m_renderer->Draw(NextFrame());
    m_frame = m_buffer->toImage();
    m_frame.setDevicePixelRatio(devicePixelRatioF());
    m_buffer->release();
    m_context.doneCurrent();
    return true;
}

QImage SceneWidget::grabFramebuffer() {
    DrawNow();
    return m_frame;
}

void SceneWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!DrawNow()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.drawImage(0, 0, m_frame);
}

}  // namespace kalvo
