#include "engine/preview_pipeline.h"

#include <utility>

#include "engine/run_view.h"
#include "engine/scene_picture.h"

namespace kalvo {

PreviewPipeline::PreviewPipeline(RunView& view, PreviewMaker maker) : m_view(view), m_maker(std::move(maker)) {
    if (m_maker.MakesAny()) m_thread = std::thread([this] { Work(); });
}

PreviewPipeline::~PreviewPipeline() {
    Flush();
    if (!m_thread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void PreviewPipeline::AddPicture(const std::string& dest, Image decoded, int64_t shootingTime, bool feedScene) {
    Flush();
    if (!m_thread.joinable()) {
        m_view.AppendPictureEntry(Image(), dest);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_job = Job{dest, std::move(decoded), shootingTime, feedScene, std::nullopt};
    }
    m_changed.notify_all();
}

void PreviewPipeline::AddMovie(const std::string& dest) {
    Flush();
    m_view.AppendMovieEntry(dest);
}

void PreviewPipeline::AddSkip(const std::string& dest) {
    Flush();
    m_view.AppendSkipEntry(dest);
}

void PreviewPipeline::Flush() {
    std::optional<Job> done;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_job || m_job->result; });
        done.swap(m_job);
    }
    if (done) HandOver(*done);
}

void PreviewPipeline::Work() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || (m_job && !m_job->result); });
        if (m_stop) return;
        const std::string dest = m_job->dest;
        Image decoded = std::move(m_job->decoded);
        const bool feedScene = m_job->feedScene;
        lock.unlock();
        PicturePreview made = m_maker.Make(dest, std::move(decoded), feedScene);
        lock.lock();
        m_job->result = std::move(made);
        m_changed.notify_all();
    }
}

void PreviewPipeline::HandOver(Job& job) {
    PicturePreview& preview = *job.result;
    if (!preview.made) {
        m_view.AppendLoadError();
        return;
    }
    m_view.AppendPictureEntry(std::move(preview.strip), job.dest);
    if (job.feedScene && preview.scene.IsValid())
        m_view.FeedPicture(std::move(preview.scene), kScenePictureSide, kScenePictureSide, preview.aspect,
                           job.shootingTime);
}

}  // namespace kalvo
