/*
 * Keeps the view's entries in order while previews are made on a second thread. The adding thread
 * queues jobs and takes them off the front; Work fills in results. m_mutex guards the queue and
 * m_stop, and m_changed wakes either side. Adding, flushing and destroying belong to one thread,
 * since HandOverFirst relies on nobody else emptying the queue.
 */
#include "engine/preview_pipeline.h"

#include <utility>

#include "engine/run_view.h"
#include "engine/scene_picture.h"

namespace kalvo {

PreviewPipeline::PreviewPipeline(RunView& view, PreviewMaker maker) : m_view(view), m_maker(std::move(maker)) {
    if (m_maker.MakesAny()) m_thread = std::thread([this] { Work(); });
}

PreviewPipeline::~PreviewPipeline() {
    // Pending entries still reach the view here, so the view has to outlive the pipeline.
    Flush();
    if (!m_thread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock, so that Work cannot miss it between testing its condition and going
        // to sleep.
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void PreviewPipeline::AddPicture(const std::string& dest, Image decoded, int64_t shootingTime, bool feedScene) {
    if (!m_thread.joinable()) {
        m_view.AppendPictureEntry(Image(), dest);
        return;
    }
    Add(Job{Kind::Picture, dest, std::move(decoded), shootingTime, feedScene, std::nullopt});
}

void PreviewPipeline::AddMovie(const std::string& dest) { Add(Job{Kind::Movie, dest, Image(), 0, false, std::nullopt}); }

void PreviewPipeline::AddSkip(const std::string& dest) { Add(Job{Kind::Skip, dest, Image(), 0, false, std::nullopt}); }

void PreviewPipeline::Add(Job job) {
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A picture always queues, as it has no result yet; a movie or skip queues only behind
        // other entries.
        queued = !m_jobs.empty() || !job.Ready();
        if (queued) m_jobs.push_back(std::move(job));
    }
    if (!queued) {
        // Nothing before it to wait for: the entry goes straight on.
        HandOver(job);
        return;
    }
    m_changed.notify_all();
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // With kLag at 3, a fourth entry pushes out the first, waiting for its preview if need
            // be.
            if (m_jobs.size() <= kLag) return;
        }
        HandOverFirst();
    }
}

void PreviewPipeline::Flush() {
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_jobs.empty()) return;
        }
        HandOverFirst();
    }
}

void PreviewPipeline::HandOverFirst() {
    std::optional<Job> first;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_jobs.front().Ready(); });
        first = std::move(m_jobs.front());
        m_jobs.pop_front();
    }
    // The lock is released by now, so a slow view does not hold up the preview thread.
    HandOver(*first);
}

void PreviewPipeline::Work() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        Job* next = nullptr;
        m_changed.wait(lock, [this, &next] {
            // Unready jobs are looked for before m_stop, so stopping never abandons one.
            for (Job& job : m_jobs) {
                if (!job.Ready()) {
                    next = &job;
                    return true;
                }
            }
            return m_stop;
        });
        if (next == nullptr) return;
        // The job stays where it is: only this thread gives it a result, and the worker takes a job
        // off the queue only once it has one.
        const std::string dest = next->dest;
        Image decoded = std::move(next->decoded);
        const bool feedScene = next->feedScene;
        lock.unlock();
        PicturePreview made = m_maker.Make(dest, std::move(decoded), feedScene);
        lock.lock();
        // `next` is still valid after the unlocked stretch: adding at the back or removing the
        // front of a deque leaves references to its other elements intact.
        next->result = std::move(made);
        m_changed.notify_all();
    }
}

void PreviewPipeline::HandOver(Job& job) {
    switch (job.kind) {
    case Kind::Movie:
        m_view.AppendMovieEntry(job.dest);
        return;
    case Kind::Skip:
        m_view.AppendSkipEntry(job.dest);
        return;
    case Kind::Picture:
        break;
    }
    // Both callers pass only ready jobs, so a picture has its result here.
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
