#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/preview_maker.h"
#include "platform/image.h"

namespace kalvo {

class RunView;

// The strip entries of a run, handed to the view in file order. Pictures' previews are made on a
// thread of their own while the worker copies the next files; the entries go to the view from the
// worker's thread once kLag later entries were added, or at Flush, so that a preview that takes
// longer than one copy (the preview thread shares the cores with the window) rarely holds the worker
// up, and the view still sees every call in the same order, however the threads were scheduled. A
// view that shows no pictures gets every entry at once and no thread is started.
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
    // Hands every pending entry over, waiting for previews that are still being made.
    void Flush();

private:
    enum class Kind { Picture, Movie, Skip };
    struct Job {
        Kind kind = Kind::Picture;
        std::string dest;
        Image decoded;
        int64_t shootingTime = 0;
        bool feedScene = false;
        std::optional<PicturePreview> result;
        bool Ready() const { return kind != Kind::Picture || result.has_value(); }
    };

    // Entries that may wait for their turn: each holds at most a picture at one eighth.
    static constexpr size_t kLag = 3;

    void Add(Job job);
    void HandOverFirst();
    void Work();
    void HandOver(Job& job);

    RunView& m_view;
    const PreviewMaker m_maker;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;  // pending entries in file order; the thread works on the first unready one
    bool m_stop = false;
    std::thread m_thread;    // not started when the view shows no pictures
};

}  // namespace kalvo
