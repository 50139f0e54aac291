#include "ui/window_run.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>

#include "app/builtin_strings.h"
#include "app/string_table.h"
#include "engine/run/run_import.h"
#include "progress/progress_display.h"
#include "scene/progress_scene.h"
#include "ui/confirm_dialog.h"
#include "ui/dialog_controls.h"
#include "ui/main_window.h"
#include "ui/main_window_ids.h"
#include "ui/message_presenter.h"
#include "ui/window_state.h"

namespace kalvo {

namespace {

constexpr int kNoDropDuringRun = 128;

}  // namespace

WindowRun::WindowRun(MainWindow& window, DialogControls& controls, WindowState& state, RunServices services,
                     ProgressDisplay& display, ProgressScene& scene, ConfirmDialog& confirm,
                     MessagePresenter& messages, const StringTable& texts)
    : m_window(window),
      m_controls(controls),
      m_state(state),
      m_services(services),
      m_display(display),
      m_scene(scene),
      m_confirm(confirm),
      m_messages(messages),
      m_texts(texts),
      m_run(
          window, [this](RunPhase phase) { RunPhaseChanged(phase); },
          [this](const RunOutput& output) { RunEnded(output); },
          [this](const RunInput& input, std::atomic<bool>& cancel, RunListener& events,
                 RunQuestions& questions) { return RunImport(input, m_services, cancel, events, questions); }),
      m_target(window, m_run, controls, display, scene, confirm, messages, texts),
      m_workerView(window, m_target, m_target) {}

void WindowRun::CancelAndWait() {
    if (m_run.Idle()) return;
    m_run.Cancel();
    m_confirm.reject();
    while (!m_run.Idle()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void WindowRun::StopOnSignal() {
    m_run.RequestClose(CloseRequest::OnStopSignal);
    DismissModalDialogs();
    if (m_run.Idle()) {
        m_window.close();
        return;
    }
    m_run.Cancel();
}

// Each modal dialog runs an event loop of its own, and the program cannot end inside one; a box the
// worker waits on would hold the run too.
void WindowRun::DismissModalDialogs() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(top);
        if (dialog != nullptr && dialog != &m_window && dialog->isVisible() && dialog->isModal()) dialog->reject();
    }
}

void WindowRun::Execute() {
    if (!m_run.Idle()) return;
    m_scene.MarkNewRun();
    m_window.TakeControlValues();
    if (m_state.settings.b_auto_detect && m_state.cardDirs.Empty()) {
        ShowText(kNoCardText, MessageIcon::Error);
        return;
    }
    StartRun({});
}

bool WindowRun::DropPaths(const std::vector<std::string>& paths) {
    if (!m_run.Idle()) {
        ShowText(kNoDropDuringRun, MessageIcon::Error);
        return false;
    }
    m_window.TakeControlValues();
    StringList dropPaths;
    for (const std::string& path : paths) dropPaths.Append(path);
    StartRun(std::move(dropPaths));
    return true;
}

// The run goes with the controls' values as they were taken just now, when it starts. The worker has
// them without waiting for this thread, so a run started with the window gets going while the window
// is still coming up.
void WindowRun::StartRun(StringList dropPaths) {
    RunInput input = MachineRunInput();
    input.settings = m_state.settings;
    input.counters = m_state.counters;
    input.cards = m_state.cardDirs;
    input.dropPaths = std::move(dropPaths);
    m_workerView.PrepareRun();
    m_run.Start(std::move(input), m_workerView, m_workerView);
}

void WindowRun::RunEnded(const RunOutput& output) { m_state.counters = output.counters; }

// The run's own phases (Closing, Reporting) change nothing here: the worker's events say when the
// controls come back, and the run's end carries out the close that waited for it.
void WindowRun::RunPhaseChanged(RunPhase phase) {
    if (phase == RunPhase::Running) {
        m_window.UpdateControlStates();
        m_display.ShowStrip();
        m_scene.SetRunning(true);
        return;
    }
    if (phase != RunPhase::Idle) return;
    m_window.UpdateControlStates();
    if (m_run.CloseRequested()) m_window.close();
}

void WindowRun::Abort() {
    if (!m_run.Cancel()) return;
    m_controls.SetEnabled(ids::kAbort, false);
}

// An eject that fails on the worker's thread waits for its message as the worker's own boxes do;
// on this thread the box is shown at once.
void WindowRun::ShowWarningFromAnyThread(const std::string& text) {
    m_workerView.ShowMessage(text, MessageIcon::Warning);
}

void WindowRun::ShowText(int textId, MessageIcon icon) { m_messages.Show(m_texts.Text(textId), icon); }

}  // namespace kalvo
