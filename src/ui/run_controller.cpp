#include "ui/run_controller.h"

#include <QObject>
#include <QThread>

#include <cassert>

namespace kalvo {

RunController::RunController(QObject& uiObject, PhaseChanged changed, Ended ended, RunWorker::Run run)
    : m_ui(uiObject),
      m_changed(std::move(changed)),
      m_ended(std::move(ended)),
      m_worker(uiObject, std::move(run)) {}

bool RunController::Start(RunInput input, RunListener& events, RunQuestions& questions) {
    assert(QThread::currentThread() == m_ui.thread());
    if (m_phase != RunPhase::Idle) return false;
    m_cancel = false;
    SetPhase(RunPhase::Running);
    m_worker.Start(std::move(input), m_cancel, events, questions, [this](const RunOutput& output) {
        if (m_ended) m_ended(output);
        if (m_endHeld) {
            m_endWaits = true;
            return;
        }
        Finish();
    });
    return true;
}

void RunController::EnterClosing() {
    if (m_phase == RunPhase::Running) SetPhase(RunPhase::Closing);
}

bool RunController::Cancel() {
    if (m_phase != RunPhase::Running) return false;
    m_cancel = true;
    return true;
}

void RunController::ReleaseEnd() {
    m_endHeld = false;
    if (!m_endWaits) return;
    m_endWaits = false;
    Finish();
}

void RunController::RequestClose(CloseRequest request) {
    if (m_close != CloseRequest::OnStopSignal) m_close = request;
}

// The completion is the last thing the worker hands over, so every report of the run has been taken
// in when it comes; the thread then only ends, and joining it cannot wait for anything else.
void RunController::Finish() {
    SetPhase(RunPhase::Reporting);
    m_worker.Join();
    SetPhase(RunPhase::Idle);
}

void RunController::SetPhase(RunPhase phase) {
    assert(QThread::currentThread() == m_ui.thread());
    m_phase = phase;
    if (m_changed) m_changed(phase);
}

}  // namespace kalvo
