#pragma once

#include <QOpenGLWidget>

#include <memory>

namespace kalvo {

class SceneRenderer;
class SceneState;

// The progress scene's GL surface: a compatibility-profile context for the GL 1.1 calls, in which
// every paint advances the scene by one frame and draws it.
class SceneWidget : public QOpenGLWidget {
public:
    // The context the scene asks for: legacy GL calls, a depth buffer.
    static QSurfaceFormat Format();

    SceneWidget(SceneState& state, QWidget* parent);
    ~SceneWidget() override;

    // One frame advanced and drawn at once, finished before it returns; false when the context
    // cannot be made current. For measuring a frame; the window draws through update().
    bool DrawNow();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    SceneState& m_state;
    std::unique_ptr<SceneRenderer> m_renderer;
};

}  // namespace kalvo
