#include "scene/gl_progress_scene.h"

#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/system_info.h"
#include "scene/scene_widget.h"

namespace kalvo {

namespace {

constexpr char kNoOpenGlText[] = "OpenGLの初期化に失敗しました";

uint32_t TimeSeed() {
    return static_cast<uint32_t>(CurrentTime());
}

SceneLinks WithSeed(SceneLinks links) {
    if (!links.seed) links.seed = TimeSeed;
    return links;
}

}  // namespace

GlProgressScene::GlProgressScene(QWidget* control, SceneLinks links)
    : m_links(WithSeed(std::move(links))),
      m_state(m_links.drives, m_links.seed(), CurrentTime()),
      m_pictures(m_state) {
    if (control == nullptr) return;
    const QRect inside = control->contentsRect();
    m_widget = new SceneWidget(
        m_state, [this] { m_pictures.HandOver(); }, control);
    if (!m_widget->IsValid()) {
        delete m_widget.data();
        return;
    }
    m_widget->setGeometry(inside);
    m_widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_widget->show();
    m_state.SetUp(inside.height() > 0 ? static_cast<double>(inside.width()) / inside.height() : 1.0);
}

GlProgressScene::~GlProgressScene() {
    delete m_widget.data();
}

void GlProgressScene::Receive(const RunEvent& event) {
    std::visit(Overloaded{
                   [this](const DriveActivity& drive) {
                       m_state.SetDriveActivity(drive.driveIndex, drive.activity);
                   },
                   [this](const ScenePicture& fed) { m_pictures.Add(fed); },
                   [this](const CaptionText& caption) { m_state.ShowCaption(caption.text); },
                   [this](const RunClosing&) { SetRunning(false); },
                   [](const auto&) {},
               },
               event);
}

// Each run draws its own random numbers, as the worker's run does.
void GlProgressScene::SetRunning(bool running) {
    if (running) m_state.Reseed(m_links.seed());
    m_state.SetRunning(running);
}

// A hidden or minimised scene is not drawn, but moves on as if it were: seen again, it shows where a
// run has got to rather than the captions and markers of when it was hidden.
void GlProgressScene::RenderFrame() {
    if (!m_widget) return;
    if (m_links.showPictures) m_state.SetShowPictures(m_links.showPictures());
    if (!m_widget->isVisible() || m_widget->window()->isMinimized()) {
        m_widget->AdvanceUnseen();
        return;
    }
    m_widget->update();
}

std::unique_ptr<ProgressScene> MakeProgressScene(QWidget& control, SceneLinks links,
                                                 std::function<void(const std::string&)> warn) {
    auto scene = std::make_unique<GlProgressScene>(&control, std::move(links));
    if (scene->Widget() != nullptr) return scene;
    QTimer::singleShot(0, &control, [warn = std::move(warn)] {
        if (warn) warn(kNoOpenGlText);
    });
    return scene;
}

}  // namespace kalvo
