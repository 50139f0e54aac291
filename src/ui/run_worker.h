#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "engine/model/run_input.h"
#include "engine/model/run_output.h"
#include "ui/hand_over_queue.h"

namespace kalvo {

class RunListener;
class RunQuestions;

// The copy worker's thread: one import at a time, on a thread of its own, and a call on the user
// interface thread once it has returned. Used on the user interface thread only (the run controller
// owns it).
class RunWorker {
public:
    using Run =
        std::function<RunOutput(const RunInput&, std::atomic<bool>& cancel, RunListener&, RunQuestions&)>;
    using Done = std::function<void(const RunOutput&)>;

    // `uiObject` lives on the user interface thread, where `done` is called; `run` is the import
    // (RunImport; tests wrap it).
    RunWorker(QObject& uiObject, Run run);
    // Waits for a worker that is still running: the window is never destroyed with one alive, but
    // the thread must not be left behind.
    ~RunWorker();
    RunWorker(const RunWorker&) = delete;
    RunWorker& operator=(const RunWorker&) = delete;

    // Carries out the import of `input`, with `cancel`, `events` and `questions`, on a new thread.
    // `done` comes last of all the thread hands to the user interface thread, with what the import
    // returned; the caller joins the thread there (Join) before it starts the next one.
    void Start(RunInput input, std::atomic<bool>& cancel, RunListener& events, RunQuestions& questions,
               Done done);
    // Waits for the thread whose `done` has come; it has nothing left to do but end.
    void Join();

private:
    HandOverQueue m_queue;
    Run m_run;
    std::thread m_thread;
};

}  // namespace kalvo
