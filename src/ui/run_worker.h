#pragma once

#include <functional>
#include <thread>

#include "engine/run_result.h"

class QObject;

namespace kalvo {

class RunContext;
class RunView;

// The copy worker's thread: one import at a time, on a thread of its own, and a call on the user
// interface thread once it has returned.
class RunWorker {
public:
    using Done = std::function<void(const RunResult&)>;

    // `uiObject` lives on the user interface thread, where `done` is called.
    explicit RunWorker(QObject& uiObject) : m_ui(uiObject) {}
    // Waits for a worker that is still running: the window is never destroyed with one alive, but
    // the thread must not be left behind.
    ~RunWorker();
    RunWorker(const RunWorker&) = delete;
    RunWorker& operator=(const RunWorker&) = delete;

    // Carries out RunImport(context, view) on a new thread; the caller has started the run
    // (RunContext::TryBeginRun).
    void Start(RunContext& context, RunView& view, Done done);

private:
    QObject& m_ui;
    std::thread m_thread;
};

}  // namespace kalvo
