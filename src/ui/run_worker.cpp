#include "ui/run_worker.h"

#include <cassert>

namespace kalvo {

RunWorker::RunWorker(QObject& uiObject, Run run) : m_queue(uiObject), m_run(std::move(run)) {}

RunWorker::~RunWorker() { Join(); }

void RunWorker::Start(RunContext& context, RunListener& events, RunQuestions& questions, Done done) {
    // Joining here could wait for a thread whose run still asks the user interface thread something.
    assert(!m_thread.joinable());
    m_thread = std::thread([this, &context, &events, &questions, done = std::move(done)] {
        const RunResult result = m_run(context, events, questions);
        m_queue.Post([done, result] { done(result); });
    });
}

void RunWorker::Join() {
    if (m_thread.joinable()) m_thread.join();
}

}  // namespace kalvo
