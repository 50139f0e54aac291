/*
 * Builds the main window from its dialog template and ties its controls, menu, timers and system
 * events to the helpers that do the work. The constructor makes the helpers and connects the
 * signals; Initialise has to follow, since it applies the start options, draws the first display
 * and starts the timers. Settings, window values and counters live in m_state, which the settings
 * panel, the run and the card watch are built with. The input radio buttons take over the control
 * values and then call UpdateControlStates, which turns them into enabled states. Closing is
 * refused or put off until the run is idle.
 */
#include "ui/main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QToolTip>
#include <QUrl>

#include <functional>

#include "app/program_start.h"
#include "scene/gl_progress_scene.h"
#include "progress/panel_progress_display.h"
#include "progress/progress_display.h"
#include "scene/progress_scene.h"
#include "ui/card_watch.h"
#include "ui/confirm_dialog.h"
#include "ui/options_dialog.h"
#include "ui/control_states.h"
#include "ui/dialog_builder.h"
#include "ui/main_window_ids.h"
#include "ui/message_presenter.h"
#include "ui/mount_event_watch.h"
#include "ui/resources.h"
#include "ui/run_end_notifier.h"
#include "ui/settings_panel.h"
#include "ui/static_control.h"
#include "ui/stop_signal_watch.h"
#include "ui/window_dialogs.h"
#include "ui/window_menu.h"
#include "ui/window_run.h"
#include "platform/system_info.h"

namespace kalvo {

namespace {

constexpr int kMainTemplate = 102;
constexpr int kOptionsTemplate = 103;
constexpr int kConfirmTemplate = 104;

// Keys into the program's texts, so the numbers have to match the string table; the enum is
// unscoped so that they pass as plain int.
enum TextId {
    kStartStatus = 107,
    kNoCloseDuringRun = 130,
    kOutputTitle = 133,
    kThumbnailTitle = 134,
    kNamingHelpTip = 148,
};

constexpr char kStripLogo[] = "Kalvo.bmp";

// The panels on their controls; the frames alone when the template lacks them.
std::unique_ptr<ProgressDisplay> MakeDisplay(DialogControls& controls, std::function<bool()> running) {
    StaticControl* strip = controls.Static(ids::kStrip);
    StaticControl* bar = controls.Static(ids::kProgressBar);
    StaticControl* counter = controls.Static(ids::kCounterPanel);
    // One missing panel is enough to fall back: the panel display takes all three by reference.
    if (strip == nullptr || bar == nullptr || counter == nullptr) return std::make_unique<StillProgressDisplay>();
    // The name is appended without a separator, so ProgramFolder() has to end in one.
    const QString logo = QString::fromStdString(ProgramFolder() + kStripLogo);
    return std::make_unique<PanelProgressDisplay>(*strip, logo, *bar, *counter, Resources::BitmapImage(151),
                                                  std::move(running));
}

// The scene on control 1048, which shows each drive by its letter and size; nothing to draw on when
// the template lacks the control.
std::unique_ptr<ProgressScene> MakeScene(DialogControls& controls, SystemCardService& cards,
                                         const ImportSettings& settings, MessagePresenter& messages) {
    StaticControl* control = controls.Static(ids::kScene);
    if (control == nullptr) return std::make_unique<StillProgressScene>();
    // The links hold the card service and the settings by reference, so both must outlive the
    // scene. m_glPicture is read at each call, so a change made in the options is seen without
    // building the scene again.
    SceneLinks links{{[&cards](const std::string& folder) { return cards.DriveLetterOf(folder); },
                      [&cards](char letter) { return cards.CapacityLabel(letter); }},
                     [&settings] { return settings.m_glPicture != 0; },
                     {}};
    return MakeProgressScene(*control, std::move(links),
                             [&messages](const std::string& text) { messages.Show(text, MessageIcon::Warning); });
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order written here,
// so the declarations must keep the controls ahead of the display, the cards and messages ahead of
// the scene, and the run ahead of the card watch and the stop signals, which ask it for its
// controller. Some callbacks reach members made later: the display's asks m_run, the settings
// panel's ask m_cardWatch. They may be called only once those exist.
MainWindow::MainWindow(ProgramStart& start, std::unique_ptr<MessagePresenter> messages)
    : m_start(start),
      m_controls(DialogBuilder().Build(*start.Resources().Dialog(kMainTemplate), *this)),
      m_messages(messages ? std::move(messages) : std::make_unique<BoxMessagePresenter>(this)),
      m_cards(start.MakeCardService([this](const std::string& text) { ShowWarningFromAnyThread(text); })),
      m_display(MakeDisplay(m_controls, [this] { return Run().Running(); })),
      m_scene(MakeScene(m_controls, *m_cards, m_state.settings, *m_messages)),
      m_confirm(std::make_unique<ConfirmDialog>(*start.Resources().Dialog(kConfirmTemplate), start.Texts(), this)),
      m_menu(std::make_unique<WindowMenu>(start.Texts(), this, [this](int command) { RunMenuCommand(command); })),
      m_dialogs(std::make_unique<WindowDialogs>(*this, start, *m_scene)),
      m_settingsPanel(std::make_unique<SettingsPanel>(*this, m_controls, start, m_state, *m_messages, *m_scene,
                                                      [this] { UpdateControlStates(); },
                                                      [this] { return m_cardWatch->SourceDrives(); },
                                                      [this](const std::string& card) {
                                                          return m_cards->MountFolderOf(card);
                                                      })),
      m_run(std::make_unique<WindowRun>(*this, m_controls, m_state,
                                        RunServices{start.Texts(), *m_cards, m_clock}, *m_display, *m_scene,
                                        *m_confirm, *m_messages, start.Texts())),
      m_cardWatch(std::make_unique<CardWatch>(m_controls, m_state, *m_cards, m_run->Controller(), *m_scene,
                                              *m_messages, start.Texts(), [this] { TryAutoStart(); },
                                              *m_settingsPanel)),
      m_stopSignals(
          std::make_unique<StopSignalWatch>(m_run->Controller().CancelFlag(), [this] { StopOnSignal(); })),
      m_runEnds(std::make_unique<RunEndNotifier>()) {
    // The start values enter m_state only now, after the helpers were built with it. A helper that
    // copied a setting in its constructor would hold the value from before this assignment.
    m_state.settings = start.Settings();
    m_state.window = start.Window();
    m_state.counters = start.Counters();
    setWindowIcon(Resources::Icon(128));
    setAcceptDrops(true);
    // The tips say what a button is for before the user clicks into the window.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    ConnectButtons();
    ConnectInputs();
    ConnectEdits();
}

// The window closes only when the run is idle; should it be destroyed during a run all the same, the
// run is cancelled and the worker's last events are handled before anything it uses goes.
MainWindow::~MainWindow() { m_run->CancelAndWait(); }

// Brings the window to its first state and then takes at most one further step, in this order of
// precedence: an error box for refused options, the import of opened paths, or the automatic run.
// With both an opened path and autoexec given, only the path is imported.
void MainWindow::Initialise(const std::vector<std::string>& arguments) {
    m_settingsPanel->Show();
    const CommandLineResult applied = ApplyStartOptions(arguments, m_state.settings, m_start.Texts());
    // Without an option on the matter, notifications are on.
    m_notifies = applied.notify.value_or(true);
    // The options may have changed the settings, and UpdateControlStates below reads the check box
    // and radio buttons rather than the settings, so the two have to agree by then.
    m_settingsPanel->Show();
    if (m_state.settings.b_auto_detect) {
        // Comes before UpdateControlStates, whose rule for the eject button reads the text of the
        // card list.
        m_cardWatch->PollCards();
        RefreshCardDisplay();
    }
    m_display->ShowStrip();
    m_display->ShowProgressBar();
    m_display->DrawCounterPanel();
    UpdateControlStates();
    m_scene->SetDriveSet(m_cardWatch->SourceDrives());
    m_scene->RenderFrame();
    StartTimers();
    m_controls.SetText(ids::kStatus, m_start.Texts().Text(kStartStatus));
    for (int id : {ids::kNamingHelp, ids::kNamingHelpToo})
        if (QWidget* button = m_controls.Widget(id))
            button->setToolTip(QString::fromStdString(m_start.Texts().Text(kNamingHelpTip)));
    m_settingsPanel->PaintPadSwatch();
    // The box comes up over the finished window, with the controls as they will be.
    if (!applied.accepted) m_messages->Show(applied.errorMessage, MessageIcon::Error);
    if (!applied.accepted) return;
    // A medium the desktop opened with the program is imported as if it had been dropped here.
    if (!applied.openPaths.empty()) {
        showNormal();
        DropPaths(applied.openPaths);
        return;
    }
    if (!applied.autoexec) return;
    showNormal();
    Execute();
}

// Passes the summary on only while the user is in another window; with this one active, the end of
// the run can be seen here.
void MainWindow::NotifyRunEnded(const std::string& summary) {
    if (m_notifies && !isActiveWindow()) m_runEnds->Notify(summary);
}

void MainWindow::ConnectButtons() {
    const auto on = [this](int id, auto handler) {
        // Button gives null for an id the template lacks or that belongs to another kind of
        // control; that handler is then left out and the others still work.
        if (QPushButton* button = m_controls.Button(id)) connect(button, &QPushButton::clicked, this, handler);
    };
    on(ids::kExecute, [this] { Execute(); });
    on(ids::kAbort, [this] { m_run->Abort(); });
    on(ids::kSave, [this] { m_settingsPanel->SaveSettings(); });
    on(ids::kExit, [this] { close(); });
    on(ids::kEject, [this] { m_cardWatch->EjectCards(); });
    on(ids::kAddInput, [this] { m_settingsPanel->AddInputFolder(); });
    on(ids::kRemoveInput, [this] { m_settingsPanel->RemoveLastInputFolder(); });
    // The setting is named by a pointer to member, so one browse routine serves both folders.
    on(ids::kBrowseOutput, [this] { m_settingsPanel->BrowseFolder(&ImportSettings::outdir, kOutputTitle); });
    on(ids::kBrowseThumbnails, [this] { m_settingsPanel->BrowseFolder(&ImportSettings::thumbdir, kThumbnailTitle); });
    on(ids::kHelp, [this] { m_dialogs->OpenHelpPage(); });
    on(ids::kOptions, [this] { ShowOptions(); });
    on(ids::kNamingHelp, [this] { m_dialogs->ShowNamingHelp(); });
    on(ids::kNamingHelpToo, [this] { m_dialogs->ShowNamingHelp(); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { m_dialogs->OpenHelpPage(); });
    const auto onClick = [this](int id, auto handler) {
        if (StaticControl* panel = m_controls.Static(id)) connect(panel, &StaticControl::clicked, this, handler);
    };
    // A click redraws the counter panel, although its template does not ask for clicks.
    if (StaticControl* counter = m_controls.Static(ids::kCounterPanel)) counter->SetNotifiesClicks(true);
    onClick(ids::kScene, [this] { m_scene->FaceDrives(m_cardWatch->SourceDrives()); });
    onClick(ids::kCounterPanel, [this] { m_display->DrawCounterPanel(); });
    onClick(ids::kPadSwatch, [this] { m_settingsPanel->ChoosePadColour(); });
}

// These signals answer the user: setChecked does not emit clicked, and setting a combo box's index
// from code does not emit activated. Code that changes one of these controls therefore has to call
// what follows from it, such as UpdateControlStates, itself.
void MainWindow::ConnectInputs() {
    if (QCheckBox* thumbnails = m_controls.Check(ids::kThumbnails))
        connect(thumbnails, &QCheckBox::clicked, this, [this] { UpdateControlStates(); });
    if (QRadioButton* detect = m_controls.Radio(ids::kAutoDetect))
        connect(detect, &QRadioButton::clicked, this, [this] { ChooseAutoDetect(); });
    if (QRadioButton* manual = m_controls.Radio(ids::kManualInput))
        connect(manual, &QRadioButton::clicked, this, [this] { ChooseManualInput(); });
    if (QRadioButton* overwrite = m_controls.Radio(ids::kOverwrite))
        connect(overwrite, &QRadioButton::clicked, this, [this] { m_settingsPanel->WarnAboutOverwrite(); });
    if (QComboBox* rule = m_controls.DropDown(ids::kSizeRule))
        connect(rule, &QComboBox::activated, this, [this](int index) { m_settingsPanel->ChooseSizeRule(index); });
}

void MainWindow::ConnectEdits() {
    const auto onEdit = [this](int id, auto handler) {
        // Unlike the button signals, textChanged also comes when code sets a different text, so
        // DialogControls::SetText runs these handlers too.
        if (QLineEdit* edit = m_controls.Edit(id)) connect(edit, &QLineEdit::textChanged, this, handler);
    };
    // The handlers keep a reference to the panel object, not to m_settingsPanel, so that pointer
    // must not be given another panel after this.
    SettingsPanel& panel = *m_settingsPanel;
    onEdit(ids::kInputFolders, [&panel] { panel.EditInputFolders(); });
    onEdit(ids::kOutputFolder,
           [&panel] { panel.EditFolder(&ImportSettings::outdir, ids::kOutputFolder, PreviewKind::Files); });
    onEdit(ids::kNamePattern,
           [&panel] { panel.EditPattern(&ImportSettings::naming, ids::kNamePattern, PreviewKind::Files); });
    onEdit(ids::kThumbnailFolder,
           [&panel] { panel.EditFolder(&ImportSettings::thumbdir, ids::kThumbnailFolder, PreviewKind::Thumbnails); });
    onEdit(ids::kThumbnailPattern, [&panel] {
        panel.EditPattern(&ImportSettings::thumbnaming, ids::kThumbnailPattern, PreviewKind::Thumbnails);
    });
}

// To be called once: a second call would connect every timer again and run each step twice per
// tick.
void MainWindow::StartTimers() {
    connect(&m_stripTimer, &QTimer::timeout, this, [this] { m_display->ScrollStripStep(); });
    connect(&m_barTimer, &QTimer::timeout, this, [this] { m_display->EaseProgressStep(); });
    connect(&m_cardTimer, &QTimer::timeout, this, [this] { PollForCards(); });
    connect(&m_sceneTimer, &QTimer::timeout, this, [this] { m_scene->RenderFrame(); });
    // A card mounted or unmounted is looked at now; the timer's polls go on as they were, for what
    // the mount table does not tell (a reader that loses its medium, a folder that appears).
    m_mountEvents = std::make_unique<MountEventWatch>([this] { PollForCards(); });
    RestartTimers();
}

// Starting a running QTimer stops it and begins anew with the given period, so this serves both
// the first start and a change in the options, with the connections left alone. Periods are in
// milliseconds: an m_picbar_time of 50 moves the strip and eases the bar 20 times a second each.
void MainWindow::RestartTimers() {
    const WindowSettings& w = m_state.window;
    m_stripTimer.start(w.m_picbar_time);
    m_barTimer.start(w.m_picbar_time);
    m_cardTimer.start(w.m_detect_time);
    m_sceneTimer.start(w.m_gl_time);
}

// The options change only settings the main window does not show; what follows from them (periods,
// the card folders) is applied at once.
void MainWindow::ShowOptions() {
    // The button and the menu entry are disabled during a run, but only as of the last
    // UpdateControlStates; this check asks the run itself.
    if (Run().Running()) return;
    OptionsDialog dialog(*m_start.Resources().Dialog(kOptionsTemplate), m_start.Texts(), *m_messages, this);
    const OptionsDialog::Result result = dialog.Run(m_state.settings, m_state.window);
    if (!result.accepted) return;
    RestartTimers();
    if (m_state.settings.b_auto_detect) {
        m_cardWatch->PollCards();
        RefreshCardDisplay();
    }
    if (result.flyingThumbnailsTurnedOff) m_scene->FaceDrives(m_cardWatch->SourceDrives());
}

void MainWindow::TakeControlValues() { m_settingsPanel->TakeControlValues(); }

// Reads the inputs, lets EnabledControls decide and applies the answer by control id and menu
// command. Nothing here watches for changes, so it has to be called whenever a run starts or ends
// or an input changes.
void MainWindow::UpdateControlStates() {
    ControlInputs in;
    in.running = Run().Running();
    in.thumbnails = m_controls.IsChecked(ids::kThumbnails);
    // Taken from the settings, not from the drop-down list, so a new size rule must be stored
    // before this is called.
    in.thumbMethod = m_state.settings.thumb_method;
    in.autoDetect = m_controls.IsChecked(ids::kAutoDetect);
    in.manual = m_controls.IsChecked(ids::kManualInput);
    in.cardsListed = !m_controls.Text(ids::kCardList).empty();
    const ControlStates states = EnabledControls(in);
    for (const auto& [id, enabled] : states.controls) m_controls.SetEnabled(id, enabled);
    for (const auto& [command, enabled] : states.menu) m_menu->SetEnabled(command, enabled);
    m_settingsPanel->TakeAutoDetect();
    m_settingsPanel->PaintPadSwatch();
}

const RunController& MainWindow::Run() const { return m_run->Controller(); }

void MainWindow::RefreshCardDisplay() { m_cardWatch->RefreshCardDisplay(); }

void MainWindow::ShowPolledCards(const StringList& cards) { m_cardWatch->ShowPolledCards(cards); }

void MainWindow::StopOnSignal() { m_run->StopOnSignal(); }

void MainWindow::CatchUpOnStopSignal() { m_stopSignals->CatchUp(); }

void MainWindow::Execute() { m_run->Execute(); }

bool MainWindow::DropPaths(const std::vector<std::string>& paths) { return m_run->DropPaths(paths); }

// Polls first, so that the later steps work from the cards present now. The scene gets the card
// folders here, where manual input gives it the folders of the settings.
void MainWindow::ChooseAutoDetect() {
    m_cardWatch->PollCards();
    TakeControlValues();
    UpdateControlStates();
    m_scene->SetDriveSet(m_state.cardDirs);
}

void MainWindow::ChooseManualInput() {
    // Must come before SetDriveSet, which is handed the input folders from the settings and not
    // from the edit.
    TakeControlValues();
    UpdateControlStates();
    m_scene->SetDriveSet(m_state.settings.indir);
}

void MainWindow::PollForCards() { m_cardWatch->PollForCards(); }

void MainWindow::TryAutoStart() {
    m_scene->ShowCaption("AUTOSTART");
    // showNormal brings back a minimised window and raise lifts it above the others, so the user
    // sees a run that began without a click.
    showNormal();
    raise();
    Execute();
}

void MainWindow::ShowText(int textId, MessageIcon icon) { m_messages->Show(m_start.Texts().Text(textId), icon); }

// The card service's warnings arrive here, possibly on a worker thread, where widgets must not be
// touched. They go through the run instead of straight to m_messages, so m_run has to exist before
// the first warning.
void MainWindow::ShowWarningFromAnyThread(const std::string& text) { m_run->ShowWarningFromAnyThread(text); }

// Entries that also have a button make the same calls as that button, so a rule such as no options
// during a run holds for both. An unknown command does nothing.
void MainWindow::RunMenuCommand(int command) {
    switch (command) {
        case ids::kMenuOptions: ShowOptions(); return;
        case ids::kMenuSave: m_settingsPanel->SaveSettings(); return;
        case ids::kMenuAbort: m_run->Abort(); return;
        case ids::kMenuExecute: Execute(); return;
        case ids::kMenuHelpPage: m_dialogs->OpenHelpPage(); return;
        case ids::kMenuAbout: m_dialogs->ShowAbout(); return;
        case ids::kMenuWindowSize: m_dialogs->ChooseWindowSize(); return;
        default: return;
    }
}

QMenu& MainWindow::Menu() { return m_menu->Menu(); }

// Running, ending and idle are told apart: a running import refuses the close with a message, one
// that is ending remembers the request, and only an idle one lets the window go.
void MainWindow::closeEvent(QCloseEvent* event) {
    RunController& run = m_run->Controller();
    if (run.Running()) {
        ShowText(kNoCloseDuringRun, MessageIcon::Error);
        event->ignore();
        return;
    }
    // The worker is closing its run: the window closes once the run has ended.
    if (!run.Idle()) {
        run.RequestClose(CloseRequest::AfterRun);
        event->ignore();
        return;
    }
    TakeControlValues();
    // Of the window's state, only the counters are handed to the store here.
    m_start.Store().SaveRunCounters(m_state.counters);
    // A confirmation still open must not stay on the screen after the window has closed.
    m_confirm->hide();
    event->accept();
}

// Esc is a close request like the close box.
void MainWindow::reject() { close(); }

// A drop is taken as a copy whatever the drag proposes: the sources stay where they are, and a
// drag source told of a move would delete them. A drag that cannot be a copy is refused.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls() && (event->possibleActions() & Qt::CopyAction)) {
        event->setDropAction(Qt::CopyAction);
        // Not acceptProposedAction, which would put the proposed action, perhaps a move, back in
        // place of the copy.
        event->accept();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    // Refused from the start, so that each early return leaves the drop refused; it is accepted
    // only once DropPaths has taken the paths.
    event->ignore();
    if (!(event->possibleActions() & Qt::CopyAction)) return;
    std::vector<std::string> paths;
    // Addresses that are not local files are passed over: a file dropped with a web link imports
    // the file, a web link alone leaves no paths and is refused.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    if (paths.empty() || !DropPaths(paths)) return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// popup returns at once rather than waiting for a choice, which arrives later through
// RunMenuCommand.
void MainWindow::contextMenuEvent(QContextMenuEvent* event) { m_menu->Menu().popup(event->globalPos()); }

}  // namespace kalvo
