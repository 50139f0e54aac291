#include "ui/run_worker.h"

#include <QMetaObject>
#include <QObject>

#include <cassert>

namespace kalvo {

RunWorker::RunWorker(QObject& uiObject, Run run) : m_ui(uiObject), m_run(std::move(run)) {}

RunWorker::~RunWorker() { Join(); }

void RunWorker::Start(RunContext& context, RunView& view, Done done) {
    // Joining here could wait for a thread whose run still asks the user interface thread something.
    assert(!m_thread.joinable());
    m_thread = std::thread([this, &context, &view, done = std::move(done)] {
        const RunResult result = m_run(context, view);
        QMetaObject::invokeMethod(&m_ui, [done, result] { done(result); }, Qt::QueuedConnection);
    });
}

void RunWorker::Join() {
    if (m_thread.joinable()) m_thread.join();
}

}  // namespace kalvo
