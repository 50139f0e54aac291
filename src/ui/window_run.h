#pragma once

#include <string>
#include <vector>

#include "engine/model/run_questions.h"
#include "engine/model/run_services.h"
#include "ui/run_controller.h"
#include "ui/ui_thread_run_view.h"
#include "ui/window_run_target.h"

namespace kalvo {

class ConfirmDialog;
class DialogControls;
class MainWindow;
class MessagePresenter;
class ProgressDisplay;
class ProgressScene;
class StringTable;
struct WindowState;

// The main window's use of its run controller: the runs it starts (the execute command, a drop, the
// automatic start), the abort button, the stop signals, and what the window does as a run's phase
// changes. The worker's events and questions reach the window through the target and the hand-over
// this owns. Used on the user interface thread.
class WindowRun {
public:
    // `services` are the window's, for every run it starts.
    WindowRun(MainWindow& window, DialogControls& controls, WindowState& state, RunServices services,
              ProgressDisplay& display, ProgressScene& scene, ConfirmDialog& confirm,
              MessagePresenter& messages, const StringTable& texts);

    RunController& Controller() { return m_run; }
    const RunController& Controller() const { return m_run; }

    // The execute command: the button, Enter, the window menu and the automatic starts.
    void Execute();
    // Starts a run on the paths `paths` (a drop); refused with text 128 unless the run is idle.
    // True when the run has started.
    bool DropPaths(const std::vector<std::string>& paths);
    void Abort();
    // A stop signal (SIGINT, SIGTERM, SIGHUP): nobody may be there to answer, so open dialogs are
    // dismissed, a run in progress is cancelled, and the window closes, after the run if there is one.
    void StopOnSignal();
    // For a window destroyed during a run all the same: cancels the run and handles the worker's last
    // events before anything it uses goes.
    void CancelAndWait();
    // A message from a card service, on either thread: the worker waits for it as for its own boxes.
    void ShowWarningFromAnyThread(const std::string& text);

private:
    void StartRun(StringList dropPaths);
    void RunEnded(const RunOutput& output);
    void RunPhaseChanged(RunPhase phase);
    void DismissModalDialogs();
    void ShowText(int textId, MessageIcon icon);

    MainWindow& m_window;
    DialogControls& m_controls;
    WindowState& m_state;
    RunServices m_services;
    ProgressDisplay& m_display;
    ProgressScene& m_scene;
    ConfirmDialog& m_confirm;
    MessagePresenter& m_messages;
    const StringTable& m_texts;
    RunController m_run;
    WindowRunTarget m_target;
    UiThreadRunView m_workerView;
};

}  // namespace kalvo
