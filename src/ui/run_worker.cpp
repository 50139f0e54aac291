#include "ui/run_worker.h"

#include <QMetaObject>
#include <QObject>

#include "engine/run_import.h"

namespace kalvo {

RunWorker::~RunWorker() {
    if (m_thread.joinable()) m_thread.join();
}

void RunWorker::Start(RunContext& context, RunView& view, Done done) {
    if (m_thread.joinable()) m_thread.join();
    m_thread = std::thread([this, &context, &view, done = std::move(done)] {
        const RunResult result = RunImport(context, view);
        QMetaObject::invokeMethod(
            &m_ui,
            [this, done, result] {
                if (m_thread.joinable()) m_thread.join();
                done(result);
            },
            Qt::QueuedConnection);
    });
}

}  // namespace kalvo
