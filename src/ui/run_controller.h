#pragma once

#include <atomic>
#include <functional>

#include "ui/run_worker.h"

class QObject;

namespace kalvo {

class RunListener;
class RunQuestions;

// Where the window's run is; the one answer to "is a run on?" that the enabling table, the timers,
// the close box, the drops and the stop signals ask.
enum class RunPhase {
    Idle,       // no run: the only phase a run starts from
    Running,    // collecting, naming, confirming and copying: the controls are disabled, abort is not
    Closing,    // the worker closes the run (the closing message or blink, the automatic quit): the
                // enabling table gives the controls back, but nothing starts, and the window closes
                // only after it
    Reporting,  // the worker has returned: its thread is joined and the window takes in the run's
                // end (its controls, a close asked for) before the next run may start
};

// Why the window closes once the run has ended.
enum class CloseRequest {
    None,
    AfterRun,      // the automatic quit, or the close box during the run's closing part
    OnStopSignal,  // as AfterRun, and unattended: nobody is there to dismiss a box
};

// Owns the window's run: its phase, the worker that carries it out and the close that waits for its
// end. Lives on the user interface thread and is used there only; the worker reaches it through the
// events the window hands over to that thread (RunClosing) and through its completion, so the phase
// changes in the order the user interface thread takes in the run's events.
class RunController {
public:
    using PhaseChanged = std::function<void(RunPhase phase)>;
    using Ended = std::function<void(const RunOutput& output)>;

    // `uiObject` lives on the user interface thread; `changed` is called there after every change of
    // phase; `ended` takes in what a run produced as soon as it has returned, before the phase changes;
    // `run` carries out the import on the worker thread (RunImport with the window's services; tests
    // wrap it).
    RunController(QObject& uiObject, PhaseChanged changed, Ended ended, RunWorker::Run run);
    RunController(const RunController&) = delete;
    RunController& operator=(const RunController&) = delete;

    RunPhase Phase() const { return m_phase; }
    bool Idle() const { return m_phase == RunPhase::Idle; }
    bool Running() const { return m_phase == RunPhase::Running; }

    // Starts a run of `input`, with `events` and `questions` (which outlive it), when idle: clears
    // the cancel request, enters Running and starts the worker. In any other phase it changes nothing
    // and answers false.
    bool Start(RunInput input, RunListener& events, RunQuestions& questions);
    // The worker's event that its work is done (RunClosing): Running becomes Closing.
    void EnterClosing();
    // The abort button: asks the run to stop at its next check while it is Running; in any other
    // phase nothing is left to stop and the next run must start unaffected. True when asked.
    bool Cancel();
    // The flag the run checks between files, for the stop signals' handler to set at the signal
    // itself: the run then stops at its next file, however far behind the worker's events this
    // thread is.
    std::atomic<bool>& CancelFlag() { return m_cancel; }

    // The window paces a part of the run's closing itself (the blink): the run's end, which comes
    // after it, waits until it is released, so the phase stays Closing and the close waits too.
    void HoldEnd() { m_endHeld = true; }
    void ReleaseEnd();

    // Remembers that the window is to close once the run has ended; a stop signal's request is not
    // weakened by a later one.
    void RequestClose(CloseRequest request);
    bool CloseRequested() const { return m_close != CloseRequest::None; }
    // From a stop signal on, nobody may be there to answer: boxes are not shown.
    bool Unattended() const { return m_close == CloseRequest::OnStopSignal; }

private:
    void Finish();
    void SetPhase(RunPhase phase);

    QObject& m_ui;
    PhaseChanged m_changed;
    Ended m_ended;
    // Set here (the abort), by the stop signals' handler or by the run itself to stop it at its next
    // check; only this side clears it, as a run starts.
    std::atomic<bool> m_cancel{false};
    RunWorker m_worker;
    RunPhase m_phase = RunPhase::Idle;
    CloseRequest m_close = CloseRequest::None;
    bool m_endHeld = false;
    bool m_endWaits = false;  // the worker has returned while the end was held
};

}  // namespace kalvo
