#include "scene/gl_progress_scene.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/image.h"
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

GlProgressScene::GlProgressScene(QWidget* control, SceneLinks links)
    : m_links(WithSeed(std::move(links))), m_state(m_links.drives, m_links.seed(), CurrentTime()) {
    if (control == nullptr) return;
    const QRect inside = control->contentsRect();
    m_widget = new SceneWidget(m_state, control);
    if (!m_widget->IsValid()) {
        delete m_widget.data();
        return;
    }
    m_widget->setGeometry(inside);
    m_widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_widget->show();
    m_state.SetUp(inside.height() > 0 ? static_cast<double>(inside.width()) / inside.height() : 1.0);
}

GlProgressScene::~GlProgressScene() { delete m_widget.data(); }

void GlProgressScene::Receive(const RunEvent& event) {
    std::visit(Overloaded{
                   [this](const DriveActivity& drive) { m_state.SetDriveActivity(drive.driveIndex, drive.activity); },
                   [this](const ScenePicture& fed) { FeedPicture(fed); },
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

// The texture wants rows bottom first, which is how the imaging kit counts them.
void GlProgressScene::FeedPicture(const ScenePicture& fed) {
    const Image& picture = fed.picture;
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    if (width <= 0 || height <= 0 || width > kSlotSide || height > kSlotSide) return;
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> rgb(row * height);
    const bool whole = picture.GetBpp() == 24;
    for (int y = 0; y < height; ++y) {
        uint8_t* to = rgb.data() + y * row;
        if (whole) {
            const uint8_t* from = picture.Pixels().data() + (height - 1 - y) * row;
            std::copy(from, from + row, to);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const PixelColor colour = picture.GetPixelColor(x, y);
            *to++ = colour.red;
            *to++ = colour.green;
            *to++ = colour.blue;
        }
    }
    m_state.FeedPicture(rgb.data(), width, height, fed.aspect, fed.shootingTime);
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
