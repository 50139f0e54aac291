#pragma once

#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "scene/progress_scene.h"
#include "scene/scene_picture_feed.h"
#include "scene/scene_state.h"
#include "scene/scene_widget.h"

class QWidget;

namespace kalvo {

// What the scene asks of the window: the drives behind folders, whether pictures are to fly (the
// option m_glPicture, read on the user interface thread at every frame), and where the random numbers
// of the scene and of each run start (the current time when not given).
struct SceneLinks {
    SceneDrives drives;
    std::function<bool()> showPictures;
    std::function<uint32_t()> seed;
};

// The 3D progress scene drawn with GL into a control: the state moves on every frame, the widget
// draws it. Everything happens on the user interface thread; the frames are drawn only while the
// scene can be seen, but the state moves on all the same, so that the scene shows the present when
// it is seen again.
class GlProgressScene : public ProgressScene {
public:
    // The scene inside `control`'s frame; its surface is made once the event loop runs. Without a GL
    // context (or without a control) it has none: it draws nothing, and `warn` says why once.
    GlProgressScene(QWidget* control, SceneLinks links, std::function<void(const std::string&)> warn);
    ~GlProgressScene() override;

    bool ShowsPictures() const override { return m_state.Ready() && !m_noSurface; }
    void Receive(const RunEvent& event) override;
    void SetDriveSet(const StringList& folders) override { m_state.SetDriveSet(folders); }
    void FaceDrives(const StringList& folders) override { m_state.FaceDrives(folders); }
    void SetRunning(bool running) override;
    void MarkNewRun() override { m_state.MarkNewRun(); }
    void ShowCaption(const std::string& text) override { m_state.ShowCaption(text); }
    void RenderFrame() override;

    const SceneState& State() const { return m_state; }
    // Null until the event loop has run, and when no GL context could be made.
    SceneWidget* Widget() const { return m_widget.data(); }

private:
    void ShowClosingCaption(RunEnding ending);
    void MakeSurface(QWidget& control, const std::function<void(const std::string&)>& warn);

    SceneLinks m_links;
    SceneState m_state;
    ScenePictureFeed m_pictures;
    QPointer<SceneWidget> m_widget;
    QTimer m_surfaceTimer;
    bool m_noSurface = false;
};

// The scene on control 1048, filling the inside of its frame; clicks go through to the control.
// When no GL context can be made, `warn` shows the failure once, as soon as the event loop runs, and
// the scene stays empty while the rest of the program works on.
std::unique_ptr<ProgressScene> MakeProgressScene(QWidget& control, SceneLinks links,
                                                 std::function<void(const std::string&)> warn);

}  // namespace kalvo
