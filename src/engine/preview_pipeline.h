#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/preview_maker.h"
#include "platform/image.h"

namespace kalvo {

class RunView;

// The strip entries of a run, handed to the view in file order. A picture's previews are made on a
// thread of their own while the worker copies the next file; its entry goes to the view (from the
// worker's thread) before the next entry or at Flush. A view that shows no pictures gets every entry
// at once and no thread is started.
class PreviewPipeline {
public:
    PreviewPipeline(RunView& view, PreviewMaker maker);
    ~PreviewPipeline();
    PreviewPipeline(const PreviewPipeline&) = delete;
    PreviewPipeline& operator=(const PreviewPipeline&) = delete;

    // `decoded`: the copy decoded at one eighth already, else invalid. `feedScene`: the run feeds the
    // scene the picture (m_glPicture).
    void AddPicture(const std::string& dest, Image decoded, int64_t shootingTime, bool feedScene);
    void AddMovie(const std::string& dest);
    void AddSkip(const std::string& dest);
    // Hands the pending entry over, waiting for its previews when they are still being made.
    void Flush();

private:
    struct Job {
        std::string dest;
        Image decoded;
        int64_t shootingTime = 0;
        bool feedScene = false;
        std::optional<PicturePreview> result;
    };

    void Work();
    void HandOver(Job& job);

    RunView& m_view;
    const PreviewMaker m_maker;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<Job> m_job;  // the picture whose entry is pending
    bool m_stop = false;
    std::thread m_thread;      // not started when the view shows no pictures
};

}  // namespace kalvo
