#pragma once

#include <QDialog>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "engine/model/run_questions.h"
#include "ui/window_state.h"
#include "engine/run/system_run_clock.h"
#include "ui/dialog_controls.h"
#include "ui/message_presenter.h"
#include "ui/run_controller.h"
#include "ui/window_state.h"

class QMenu;

namespace kalvo {

class CardWatch;
class ConfirmDialog;
class MountEventWatch;
class ProgramStart;
class ProgressDisplay;
class ProgressScene;
class RunEndNotifier;
class SettingsPanel;
class StopSignalWatch;
class SystemCardService;
class WindowDialogs;
class WindowMenu;
class WindowRun;

// The program's one window, built from template 102: it joins the settings panel of its controls,
// the cards it watches, the runs it starts on a worker thread and its dialogs to the commands of its
// buttons, edits, menu, timers and drops, and enables its controls by the run's phase. The user
// interface thread never waits for the worker.
class MainWindow : public QDialog {
public:
    // `start` has loaded the settings and the string table and outlives the window. `messages` shows
    // the message boxes (boxes on the screen when null).
    MainWindow(ProgramStart& start, std::unique_ptr<MessagePresenter> messages = nullptr);
    ~MainWindow() override;

    // The start-up steps after the window is built: the command line, the cards, the panels, the
    // control states, the scene, the timers and, when the command line asks for it, a run.
    void Initialise(const std::vector<std::string>& arguments);

    // Reads the controls into the settings, cleaned, and shows the cleaned values.
    void TakeControlValues();
    // Enables the controls and window-menu entries by the run's phase and the controls' states.
    void UpdateControlStates();
    // Shows the card list after a poll: its edit, the eject button, the scene's drives.
    void RefreshCardDisplay();
    // Takes the card list the worker polled after its eject as the window's own, and shows it.
    void ShowPolledCards(const StringList& cards);
    // A run's summary line, told to the desktop as a notification while the user is at another
    // window (unless "-notify off" was given), without waiting for the notification service: the
    // window itself shows it in its status.
    void NotifyRunEnded(const std::string& summary);
    // A stop signal (SIGINT, SIGTERM, SIGHUP): nobody may be there to answer, so open dialogs are
    // dismissed, a run in progress is cancelled, and the window closes, after the run if there is one.
    void StopOnSignal();
    // Handles a stop signal now that has come but that the event loop has not brought yet: the
    // worker's boxes ask first, so that none waits for a click after the signal.
    void CatchUpOnStopSignal();

    // The execute command: the button, Enter, the window menu and the automatic starts.
    void Execute();
    // Starts a run on the paths `paths` (a drop); refused with text 128 unless the run is idle.
    // True when the run has started.
    bool DropPaths(const std::vector<std::string>& paths);
    // Timer 103's step: polls the cards and starts a run on a new one when the automatic start box
    // is ticked.
    void PollForCards();

    DialogControls& Controls() { return m_controls; }
    const ProgressDisplay& Display() const { return *m_display; }
    WindowState& State() { return m_state; }
    const RunController& Run() const;
    QMenu& Menu();
    // The window menu's command `command` (16, 32, 48, 64, 80, 81, 82).
    void RunMenuCommand(int command);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ConnectButtons();
    void ConnectInputs();
    void ConnectEdits();
    void StartTimers();
    void ChooseAutoDetect();
    void ChooseManualInput();
    void ShowOptions();
    void RestartTimers();
    void TryAutoStart();
    void ShowText(int textId, MessageIcon icon);
    void ShowWarningFromAnyThread(const std::string& text);

    ProgramStart& m_start;
    DialogControls m_controls;
    std::unique_ptr<MessagePresenter> m_messages;
    std::unique_ptr<SystemCardService> m_cards;
    SystemRunClock m_clock;
    WindowState m_state;
    std::unique_ptr<ProgressDisplay> m_display;
    std::unique_ptr<ProgressScene> m_scene;
    std::unique_ptr<ConfirmDialog> m_confirm;
    std::unique_ptr<WindowMenu> m_menu;
    std::unique_ptr<WindowDialogs> m_dialogs;
    std::unique_ptr<SettingsPanel> m_settingsPanel;
    std::unique_ptr<WindowRun> m_run;
    std::unique_ptr<CardWatch> m_cardWatch;
    std::unique_ptr<StopSignalWatch> m_stopSignals;
    std::unique_ptr<MountEventWatch> m_mountEvents;
    QTimer m_stripTimer;
    QTimer m_barTimer;
    QTimer m_cardTimer;
    bool m_notifies = true;  // "-notify" of the command line
    std::unique_ptr<RunEndNotifier> m_runEnds;
    QTimer m_sceneTimer;
};

}  // namespace kalvo
