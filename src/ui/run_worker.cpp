#include "ui/run_worker.h"

#include <cassert>

namespace kalvo {

RunWorker::RunWorker(QObject& uiObject, Run run) : m_queue(uiObject), m_run(std::move(run)) {}

RunWorker::~RunWorker() { Join(); }

void RunWorker::Start(RunInput input, std::atomic<bool>& cancel, RunListener& events, RunQuestions& questions,
                      Done done) {
    // Joining here could wait for a thread whose run still asks the user interface thread something.
    assert(!m_thread.joinable());
    m_thread = std::thread([this, input = std::move(input), &cancel, &events, &questions, done = std::move(done)] {
        RunOutput output = m_run(input, cancel, events, questions);
        m_queue.Post([done, output = std::move(output)] { done(output); });
    });
}

void RunWorker::Join() {
    if (m_thread.joinable()) m_thread.join();
}

}  // namespace kalvo
