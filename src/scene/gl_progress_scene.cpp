#include "scene/gl_progress_scene.h"

#include <QTimer>
#include <QWidget>

#include <utility>

#include "platform/system_info.h"
#include "scene/scene_widget.h"

namespace kalvo {

namespace {

constexpr char kNoOpenGlText[] = "OpenGLの初期化に失敗しました";

uint32_t TimeSeed() { return static_cast<uint32_t>(CurrentTime()); }

SceneLinks WithSeed(SceneLinks links) {
    if (!links.seed) links.seed = TimeSeed;
    return links;
}

}  // namespace

GlProgressScene::GlProgressScene(QWidget* control, SceneLinks links, std::function<void(const std::string&)> warn)
    : m_links(WithSeed(std::move(links))),
      m_state(m_links.drives, m_links.seed(), CurrentTime()),
      m_pictures(m_state) {
    if (control == nullptr) return;
    const QRect inside = control->contentsRect();
    m_state.SetUp(inside.height() > 0 ? static_cast<double>(inside.width()) / inside.height() : 1.0);
    // Making a GL context loads the driver, a tenth of a second with a software renderer: it waits
    // for the event loop, so that a run started with the window is under way meanwhile.
    m_surfaceTimer.setSingleShot(true);
    QObject::connect(&m_surfaceTimer, &QTimer::timeout, control,
                     [this, control, warn = std::move(warn)] { MakeSurface(*control, warn); });
    m_surfaceTimer.start(0);
}

// Without a context the scene stays empty and the rest of the program works on; the failure is
// shown once.
void GlProgressScene::MakeSurface(QWidget& control, const std::function<void(const std::string&)>& warn) {
    auto* widget = new SceneWidget(m_state, [this] { m_pictures.HandOver(); }, &control);
    if (!widget->IsValid()) {
        delete widget;
        m_noSurface = true;
        if (warn) warn(kNoOpenGlText);
        return;
    }
    m_widget = widget;
    m_widget->setGeometry(control.contentsRect());
    m_widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_widget->show();
}

GlProgressScene::~GlProgressScene() { delete m_widget.data(); }

void GlProgressScene::Receive(const RunEvent& event) {
    std::visit(Overloaded{
                   [this](const DriveActivity& drive) { m_state.SetDriveActivity(drive.driveIndex, drive.activity); },
                   [this](const ScenePicture& fed) { m_pictures.Add(fed); },
                   [this](const ClosingMessage& closing) { ShowClosingCaption(closing.ending); },
                   [this](const RunClosing&) { SetRunning(false); },
                   [](const auto&) {},
               },
               event);
}

// A run that ended with nothing copied has nothing to celebrate: it gets no caption.
void GlProgressScene::ShowClosingCaption(RunEnding ending) {
    if (ending == RunEnding::Copied) m_state.ShowCaption("FINISHED");
    if (ending == RunEnding::Cancelled) m_state.ShowCaption("CANCELED");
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
    return std::make_unique<GlProgressScene>(&control, std::move(links), std::move(warn));
}

}  // namespace kalvo
