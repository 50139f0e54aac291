#include "ui/window_run.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>

#include "app/builtin_strings.h"
#include "app/string_table.h"
#include "engine/run/run_context.h"
#include "engine/run/run_import.h"
#include "progress/progress_display.h"
#include "scene/progress_scene.h"
#include "ui/confirm_dialog.h"
#include "ui/dialog_controls.h"
#include "ui/main_window.h"
#include "ui/main_window_ids.h"
#include "ui/message_presenter.h"

namespace kalvo {

namespace {

constexpr int kNoDropDuringRun = 128;

}  // namespace

WindowRun::WindowRun(MainWindow& window, DialogControls& controls, RunContext& context, ProgressDisplay& display,
                     ProgressScene& scene, ConfirmDialog& confirm, MessagePresenter& messages,
                     const StringTable& texts)
    : m_window(window),
      m_controls(controls),
      m_context(context),
      m_display(display),
      m_scene(scene),
      m_confirm(confirm),
      m_messages(messages),
      m_texts(texts),
      m_run(window, context, [this](RunPhase phase) { RunPhaseChanged(phase); }, RunImport),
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
    m_context.m_drop_count = 0;
    m_window.TakeControlValues();
    if (m_context.m_settings.b_auto_detect && m_context.m_card_dirs.Empty()) {
        ShowText(kNoCardText, MessageIcon::Error);
        return;
    }
    StartRun();
}

bool WindowRun::DropPaths(const std::vector<std::string>& paths) {
    if (!m_run.Idle()) {
        ShowText(kNoDropDuringRun, MessageIcon::Error);
        return false;
    }
    m_window.TakeControlValues();
    m_context.m_drop_paths.Clear();
    for (const std::string& path : paths) m_context.m_drop_paths.Append(path);
    m_context.m_drop_count = static_cast<int>(paths.size());
    StartRun();
    return true;
}

// The run goes with the controls' values as they are when it starts.
void WindowRun::StartRun() {
    m_workerView.SetStartInput(m_target.TakeSettings());
    m_run.Start(m_workerView, m_workerView);
}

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
