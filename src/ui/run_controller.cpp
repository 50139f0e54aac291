#include "ui/run_controller.h"

#include <QObject>
#include <QThread>

#include <cassert>

#include "engine/run/run_context.h"

namespace kalvo {

RunController::RunController(QObject& uiObject, RunContext& context, PhaseChanged changed, RunWorker::Run run)
    : m_ui(uiObject), m_context(context), m_changed(std::move(changed)), m_worker(uiObject, std::move(run)) {}

bool RunController::Start(RunListener& events, RunQuestions& questions) {
    assert(QThread::currentThread() == m_ui.thread());
    if (m_phase != RunPhase::Idle) return false;
    m_context.m_cancel = false;
    SetPhase(RunPhase::Running);
    m_worker.Start(m_context, events, questions, [this](const RunResult&) {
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
    m_context.m_cancel = true;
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
