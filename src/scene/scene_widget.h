#pragma once

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "scene/scene_frame.h"

class QOpenGLFramebufferObject;

namespace kalvo {

class SceneRenderer;
class SceneState;

// The progress scene's surface: a compatibility-profile GL context of its own for the GL 1.1 calls,
// drawing into an off-screen frame buffer that each paint reads back and shows. Every paint advances
// the scene by one frame. Off screen rather than a GL widget: a GL widget makes the toolkit compose
// the whole window through GL at every frame, which costs a software renderer far more than the
// scene itself.
class SceneWidget : public QWidget {
    Q_OBJECT

public:
    // The context the scene asks for: legacy GL calls, a depth buffer.
    static QSurfaceFormat Format();

    // `beforeFrame` runs before each frame advances the state, drawn or not.
    SceneWidget(SceneState& state, std::function<void()> beforeFrame, QWidget* parent);
    ~SceneWidget() override;

    // The context was made: the scene can be drawn.
    bool IsValid() const { return m_renderer != nullptr; }
    // One frame advanced, drawn and read back at once; false without a context.
    bool DrawNow();
    // One frame advanced without drawing, while the scene cannot be seen; the pictures it takes into
    // the textures are taken in at the next frame drawn.
    void AdvanceUnseen();
    // One frame as DrawNow draws it.
    QImage grabFramebuffer();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool MakeCurrent();
    SceneFrame NextFrame();

    SceneState& m_state;
    std::function<void()> m_beforeFrame;
    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_buffer;
    std::unique_ptr<SceneRenderer> m_renderer;
    std::vector<TextureUpload> m_unseenUploads;  // the last picture each slot took while unseen
    QImage m_frame;
};

}  // namespace kalvo
