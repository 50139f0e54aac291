#include "ui/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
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

#include "app/builtin_strings.h"
#include "app/comma_list.h"
#include "app/program_start.h"
#include "app/text_normalization.h"
#include "engine/run_import.h"
#include "engine/thumbnail_writer.h"
#include "progress/gl_progress_scene.h"
#include "progress/panel_progress_display.h"
#include "progress/progress_display.h"
#include "progress/progress_scene.h"
#include "app/program_version.h"
#include "ui/about_dialog.h"
#include "ui/confirm_dialog.h"
#include "ui/naming_help_window.h"
#include "ui/options_dialog.h"
#include "ui/window_size_dialog.h"
#include "ui/control_states.h"
#include "ui/dialog_builder.h"
#include "ui/folder_browser.h"
#include "ui/main_window_ids.h"
#include "ui/message_presenter.h"
#include "ui/resources.h"
#include "ui/settings_binding.h"
#include "ui/static_control.h"
#include "ui/stop_signal_watch.h"
#include "ui/ui_thread_run_view.h"
#include "ui/window_menu.h"
#include "ui/window_run_target.h"
#include "platform/system_info.h"

namespace kalvo {

namespace {

constexpr int kMainTemplate = 102;
constexpr int kAboutTemplate = 100;
constexpr int kOptionsTemplate = 103;
constexpr int kConfirmTemplate = 104;
constexpr int kWindowSizeTemplate = 153;
constexpr int kNamingHelpTemplate = 154;

enum TextId {
    kStartStatus = 107,
    kNoDropDuringRun = 128,
    kSaved = 129,
    kNoCloseDuringRun = 130,
    kNoCardToEject = 131,
    kAddInputTitle = 132,
    kOutputTitle = 133,
    kThumbnailTitle = 134,
    kOverwriteWarning = 140,
    kNamingHelpText = 147,
    kNamingHelpTip = 148,
};

constexpr char kHelpPage[] = "Kalvo.html";
constexpr char kStripLogo[] = "Kalvo.bmp";

// The panels on their controls; the frames alone when the template lacks them.
std::unique_ptr<ProgressDisplay> MakeDisplay(DialogControls& controls, std::function<bool()> running) {
    StaticControl* strip = controls.Static(ids::kStrip);
    StaticControl* bar = controls.Static(ids::kProgressBar);
    StaticControl* counter = controls.Static(ids::kCounterPanel);
    if (strip == nullptr || bar == nullptr || counter == nullptr) return std::make_unique<StillProgressDisplay>();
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
    SceneLinks links{{[&cards](const std::string& folder) { return cards.DriveLetterOf(folder); },
                      [&cards](char letter) { return cards.CapacityLabel(letter); }},
                     [&settings] { return settings.m_glPicture != 0; }};
    return MakeProgressScene(*control, std::move(links),
                             [&messages](const std::string& text) { messages.Show(text, MessageIcon::Warning); });
}

QColor ColourOf(int32_t thumbpad) {
    const PixelColor colour = MarginColorOf(thumbpad);
    return QColor(colour.red, colour.green, colour.blue);
}

int32_t ThumbpadOf(const QColor& colour) {
    return static_cast<int32_t>(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

}  // namespace

MainWindow::MainWindow(ProgramStart& start, std::unique_ptr<MessagePresenter> messages)
    : m_start(start),
      m_controls(DialogBuilder().Build(*start.Resources().Dialog(kMainTemplate), *this)),
      m_messages(messages ? std::move(messages) : std::make_unique<BoxMessagePresenter>(this)),
      m_cards(start.MakeCardService([this](const std::string& text) { ShowWarningFromAnyThread(text); })),
      m_context(start.Texts(), *m_cards, m_clock),
      m_run(std::make_unique<RunController>(*this, m_context, [this](RunPhase phase) { RunPhaseChanged(phase); },
                                            RunImport)),
      m_binding(std::make_unique<SettingsBinding>(
          m_controls, [this](const std::string& card) { return m_cards->MountFolderOf(card); })),
      m_display(MakeDisplay(m_controls, [this] { return m_run->Running(); })),
      m_scene(MakeScene(m_controls, *m_cards, m_context.m_settings, *m_messages)),
      m_confirm(std::make_unique<ConfirmDialog>(*start.Resources().Dialog(kConfirmTemplate), start.Texts(), this)),
      m_namingHelp(std::make_unique<NamingHelpWindow>(*start.Resources().Dialog(kNamingHelpTemplate), this)),
      m_menu(std::make_unique<WindowMenu>(start.Texts(), this, [this](int command) { RunMenuCommand(command); })),
      m_stopSignals(std::make_unique<StopSignalWatch>([this] { StopOnSignal(); })),
      m_newCards([this](const std::string& folder) { return m_cards->DriveLetterOf(folder); }),
      m_startTime(CurrentTime()),
      m_sizeMode(start.SizeMode()) {
    m_target = std::make_unique<WindowRunTarget>(*this, *m_run, m_controls, *m_display, *m_scene, *m_confirm,
                                                 *m_messages, start.Texts());
    m_workerView = std::make_unique<UiThreadRunView>(*this, *m_target);
    m_context.m_settings = start.Settings();
    m_context.m_counters = start.Counters();
    setWindowIcon(Resources::Icon(128));
    setAcceptDrops(true);
    // The tips say what a button is for before the user clicks into the window.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    ConnectButtons();
    ConnectInputs();
    ConnectEdits();
}

// The window closes only when the run is idle; should it be destroyed during a run all the same, the
// run is cancelled and the worker's last reports are handled before anything it uses goes.
MainWindow::~MainWindow() {
    if (m_run->Idle()) return;
    m_run->Cancel();
    m_confirm->reject();
    while (!m_run->Idle()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void MainWindow::Initialise(const std::vector<std::string>& arguments) {
    m_binding->Show(m_context.m_settings, m_context.m_card_dirs);
    const CommandLineResult applied = ApplyStartOptions(arguments, m_context.m_settings, m_start.Texts());
    m_binding->Show(m_context.m_settings, m_context.m_card_dirs);
    if (m_context.m_settings.b_auto_detect) {
        PollCards();
        RefreshCardDisplay();
    }
    m_display->ShowStrip();
    m_display->DrawProgressBar();
    m_display->ShowProgressBar();
    m_display->DrawCounterPanel();
    UpdateControlStates();
    m_scene->SetDriveSet(SourceDrives());
    m_scene->RenderFrame();
    StartTimers();
    m_controls.SetText(ids::kStatus, m_start.Texts().Text(kStartStatus));
    for (int id : {ids::kNamingHelp, ids::kNamingHelpToo})
        if (QWidget* button = m_controls.Widget(id))
            button->setToolTip(QString::fromStdString(m_start.Texts().Text(kNamingHelpTip)));
    PaintPadSwatch();
    // The box comes up over the finished window, with the controls as they will be.
    if (!applied.accepted) m_messages->Show(applied.errorMessage, MessageIcon::Error);
    if (!applied.accepted || !applied.autoexec) return;
    showNormal();
    Execute();
}

void MainWindow::ConnectButtons() {
    const auto on = [this](int id, auto handler) {
        if (QPushButton* button = m_controls.Button(id)) connect(button, &QPushButton::clicked, this, handler);
    };
    on(ids::kExecute, [this] { Execute(); });
    on(ids::kAbort, [this] { Abort(); });
    on(ids::kSave, [this] { SaveSettings(); });
    on(ids::kExit, [this] { close(); });
    on(ids::kEject, [this] { EjectCards(); });
    on(ids::kAddInput, [this] { AddInputFolder(); });
    on(ids::kRemoveInput, [this] { RemoveLastInputFolder(); });
    on(ids::kBrowseOutput, [this] { BrowseFolder(&ImportSettings::outdir, kOutputTitle); });
    on(ids::kBrowseThumbnails, [this] { BrowseFolder(&ImportSettings::thumbdir, kThumbnailTitle); });
    on(ids::kHelp, [this] { OpenHelpPage(); });
    on(ids::kOptions, [this] { ShowOptions(); });
    on(ids::kNamingHelp, [this] { ShowNamingHelp(); });
    on(ids::kNamingHelpToo, [this] { ShowNamingHelp(); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { OpenHelpPage(); });
    const auto onClick = [this](int id, auto handler) {
        if (StaticControl* panel = m_controls.Static(id)) connect(panel, &StaticControl::clicked, this, handler);
    };
    // A click redraws the counter panel, although its template does not ask for clicks.
    if (StaticControl* counter = m_controls.Static(ids::kCounterPanel)) counter->SetNotifiesClicks(true);
    onClick(ids::kScene, [this] { m_scene->FaceDrives(SourceDrives()); });
    onClick(ids::kCounterPanel, [this] { m_display->DrawCounterPanel(); });
    onClick(ids::kPadSwatch, [this] { ChoosePadColour(); });
}

void MainWindow::ConnectInputs() {
    if (QCheckBox* thumbnails = m_controls.Check(ids::kThumbnails))
        connect(thumbnails, &QCheckBox::clicked, this, [this] { UpdateControlStates(); });
    if (QRadioButton* detect = m_controls.Radio(ids::kAutoDetect))
        connect(detect, &QRadioButton::clicked, this, [this] { ChooseAutoDetect(); });
    if (QRadioButton* manual = m_controls.Radio(ids::kManualInput))
        connect(manual, &QRadioButton::clicked, this, [this] { ChooseManualInput(); });
    if (QRadioButton* overwrite = m_controls.Radio(ids::kOverwrite))
        connect(overwrite, &QRadioButton::clicked, this, [this] { WarnAboutOverwrite(); });
    if (QComboBox* rule = m_controls.DropDown(ids::kSizeRule))
        connect(rule, &QComboBox::activated, this, [this](int index) { ChooseSizeRule(index); });
}

void MainWindow::ConnectEdits() {
    const auto onEdit = [this](int id, auto handler) {
        if (QLineEdit* edit = m_controls.Edit(id)) connect(edit, &QLineEdit::textChanged, this, handler);
    };
    onEdit(ids::kInputFolders, [this] { EditInputFolders(); });
    onEdit(ids::kOutputFolder,
           [this] { EditFolder(&ImportSettings::outdir, ids::kOutputFolder, PreviewKind::Files); });
    onEdit(ids::kNamePattern,
           [this] { EditPattern(&ImportSettings::naming, ids::kNamePattern, PreviewKind::Files); });
    onEdit(ids::kThumbnailFolder,
           [this] { EditFolder(&ImportSettings::thumbdir, ids::kThumbnailFolder, PreviewKind::Thumbnails); });
    onEdit(ids::kThumbnailPattern,
           [this] { EditPattern(&ImportSettings::thumbnaming, ids::kThumbnailPattern, PreviewKind::Thumbnails); });
}

void MainWindow::StartTimers() {
    connect(&m_stripTimer, &QTimer::timeout, this, [this] { m_display->ScrollStripStep(); });
    connect(&m_barTimer, &QTimer::timeout, this, [this] { m_display->EaseProgressStep(); });
    connect(&m_cardTimer, &QTimer::timeout, this, [this] { PollForCards(); });
    connect(&m_sceneTimer, &QTimer::timeout, this, [this] { m_scene->RenderFrame(); });
    RestartTimers();
}

void MainWindow::RestartTimers() {
    const ImportSettings& s = m_context.m_settings;
    m_stripTimer.start(s.m_picbar_time);
    m_barTimer.start(s.m_picbar_time);
    m_cardTimer.start(s.m_detect_time);
    m_sceneTimer.start(s.m_gl_time);
}

// The options change only settings the main window does not show; what follows from them (periods,
// the card folders) is applied at once.
void MainWindow::ShowOptions() {
    if (m_run->Running()) return;
    OptionsDialog dialog(*m_start.Resources().Dialog(kOptionsTemplate), m_start.Texts(), *m_messages, this);
    const OptionsDialog::Result result = dialog.Run(m_context.m_settings);
    if (!result.accepted) return;
    RestartTimers();
    if (m_context.m_settings.b_auto_detect) {
        PollCards();
        RefreshCardDisplay();
    }
    if (result.flyingThumbnailsTurnedOff) m_scene->FaceDrives(SourceDrives());
}

void MainWindow::TakeControlValues() { m_binding->Take(m_context.m_settings, m_context.m_card_dirs); }

void MainWindow::UpdateControlStates() {
    ControlInputs in;
    in.running = m_run->Running();
    in.thumbnails = m_controls.IsChecked(ids::kThumbnails);
    in.thumbMethod = m_context.m_settings.thumb_method;
    in.autoDetect = m_controls.IsChecked(ids::kAutoDetect);
    in.manual = m_controls.IsChecked(ids::kManualInput);
    in.cardsListed = !m_controls.Text(ids::kCardList).empty();
    const ControlStates states = EnabledControls(in);
    for (const auto& [id, enabled] : states.controls) m_controls.SetEnabled(id, enabled);
    for (const auto& [command, enabled] : states.menu) m_menu->SetEnabled(command, enabled);
    m_context.m_settings.b_auto_detect = in.autoDetect ? 1 : 0;
    PaintPadSwatch();
}

void MainWindow::RefreshCardDisplay() {
    m_binding->ShowCards(m_context.m_card_dirs);
    const bool autoDetect = m_controls.IsChecked(ids::kAutoDetect);
    m_context.m_settings.b_auto_detect = autoDetect ? 1 : 0;
    m_controls.SetEnabled(ids::kEject, !m_run->Running() && autoDetect && !m_context.m_card_dirs.Empty());
    m_scene->SetDriveSet(m_context.m_card_dirs);
}

void MainWindow::ShowPolledCards(const StringList& cards) {
    m_context.m_card_dirs = cards;
    RefreshCardDisplay();
}

void MainWindow::StopOnSignal() {
    m_run->RequestClose(CloseRequest::OnStopSignal);
    DismissModalDialogs();
    if (m_run->Idle()) {
        close();
        return;
    }
    m_run->Cancel();
}

// Each modal dialog runs an event loop of its own, and the program cannot end inside one; a box the
// worker waits on would hold the run too.
void MainWindow::DismissModalDialogs() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(top);
        if (dialog != nullptr && dialog != this && dialog->isVisible() && dialog->isModal()) dialog->reject();
    }
}

void MainWindow::Execute() {
    if (!m_run->Idle()) return;
    m_scene->MarkNewRun();
    m_context.m_drop_count = 0;
    TakeControlValues();
    if (m_context.m_settings.b_auto_detect && m_context.m_card_dirs.Empty()) {
        ShowText(kNoCardText, MessageIcon::Error);
        return;
    }
    m_run->Start(*m_workerView);
}

void MainWindow::DropPaths(const std::vector<std::string>& paths) {
    if (!m_run->Idle()) {
        ShowText(kNoDropDuringRun, MessageIcon::Error);
        return;
    }
    TakeControlValues();
    m_context.m_drop_paths.Clear();
    for (const std::string& path : paths) m_context.m_drop_paths.Append(path);
    m_context.m_drop_count = static_cast<int>(paths.size());
    m_run->Start(*m_workerView);
}

// The run's own phases (Closing, Reporting) change nothing here: the worker's reports say when the
// controls come back, and the run's end carries out the close that waited for it.
void MainWindow::RunPhaseChanged(RunPhase phase) {
    if (phase == RunPhase::Running) {
        UpdateControlStates();
        m_display->ShowStrip();
        m_scene->SetRunning(true);
        return;
    }
    if (phase != RunPhase::Idle) return;
    UpdateControlStates();
    if (m_run->CloseRequested()) close();
}

void MainWindow::Abort() {
    if (!m_run->Cancel()) return;
    m_controls.SetEnabled(ids::kAbort, false);
}

void MainWindow::SaveSettings() {
    TakeControlValues();
    m_start.Store().SaveSettings(m_context.m_settings, m_context.m_counters);
    m_controls.SetText(ids::kStatus, m_start.Texts().Text(kSaved));
}

void MainWindow::ChooseAutoDetect() {
    PollCards();
    TakeControlValues();
    UpdateControlStates();
    m_scene->SetDriveSet(m_context.m_card_dirs);
}

void MainWindow::ChooseManualInput() {
    TakeControlValues();
    UpdateControlStates();
    m_scene->SetDriveSet(m_context.m_settings.indir);
}

void MainWindow::EjectCards() {
    if (!m_context.m_settings.b_auto_detect) return;
    if (m_context.m_card_dirs.Empty()) {
        ShowText(kNoCardToEject, MessageIcon::Error);
        return;
    }
    m_cards->EjectCards(m_context.m_card_dirs);
    PollCards();
    RefreshCardDisplay();
}

void MainWindow::AddInputFolder() {
    TakeControlValues();
    const StringList& folders = m_context.m_settings.indir;
    const std::string last = folders.Empty() ? std::string() : folders.At(folders.Count() - 1);
    const QString chosen = ChooseFolder(this, QString::fromStdString(m_start.Texts().Text(kAddInputTitle)), last);
    if (chosen.isEmpty()) return;
    m_context.m_settings.indir = WithFolderAdded(m_context.m_settings.indir, chosen.toStdString());
    m_binding->Show(m_context.m_settings, m_context.m_card_dirs);
    m_scene->SetDriveSet(m_context.m_settings.indir);
}

void MainWindow::RemoveLastInputFolder() {
    TakeControlValues();
    m_context.m_settings.indir = WithoutLastFolder(m_context.m_settings.indir);
    m_binding->Show(m_context.m_settings, m_context.m_card_dirs);
    m_scene->SetDriveSet(m_context.m_settings.indir);
}

void MainWindow::BrowseFolder(std::string ImportSettings::*folder, int titleText) {
    TakeControlValues();
    const QString chosen =
        ChooseFolder(this, QString::fromStdString(m_start.Texts().Text(titleText)), m_context.m_settings.*folder);
    if (chosen.isEmpty()) return;
    m_context.m_settings.*folder = chosen.toStdString();
    m_binding->Show(m_context.m_settings, m_context.m_card_dirs);
}

// On every click, also when the rule was chosen already: the rule loses pictures of one second.
void MainWindow::WarnAboutOverwrite() {
    ShowText(kOverwriteWarning, MessageIcon::Warning);
    m_context.m_settings.b_deleteok = 0;
    m_controls.SetChecked(ids::kDeleteSources, false);
}

void MainWindow::ChooseSizeRule(int index) {
    m_context.m_settings.thumb_method = index;
    UpdateControlStates();
}

void MainWindow::ChoosePadColour() {
    const QColor chosen = QColorDialog::getColor(ColourOf(m_context.m_settings.thumbpad), this);
    if (chosen.isValid()) m_context.m_settings.thumbpad = ThumbpadOf(chosen);
    PaintPadSwatch();
}

void MainWindow::PaintPadSwatch() {
    StaticControl* swatch = m_controls.Static(ids::kPadSwatch);
    if (swatch == nullptr) return;
    const bool box = m_context.m_settings.thumb_method == 2;
    const QColor fill = box ? ColourOf(m_context.m_settings.thumbpad) : QColor(192, 192, 192);
    swatch->setAutoFillBackground(true);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, fill);
    swatch->setPalette(palette);
}

void MainWindow::OpenHelpPage() {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(ProgramFolder() + kHelpPage)));
}

void MainWindow::ShowAbout() {
    m_scene->ShowCaption(ProgramVersion());
    AboutDialog about(*m_start.Resources().Dialog(kAboutTemplate), this);
    about.exec();
}

// The mode takes effect at the next start; Cancel writes nothing.
void MainWindow::ChooseWindowSize() {
    WindowSizeDialog dialog(*m_start.Resources().Dialog(kWindowSizeTemplate), m_sizeMode, this);
    if (dialog.exec() != QDialog::Accepted) return;
    m_sizeMode = dialog.Mode();
    m_start.Store().WriteWindowSizeMode(m_sizeMode);
}

void MainWindow::ShowNamingHelp() { m_namingHelp->ShowText(m_start.Texts().Text(kNamingHelpText)); }

void MainWindow::PollCards() {
    m_context.m_card_dirs = m_cards->PollCards(CardFolderOf(m_context.m_settings.m_CHECK_OTHERTHANDCIM));
}

// Card polling pauses unless the run is idle: the worker polls after its eject, and a new card seen
// during the closing message would be taken as seen without a run.
// Every poll counts as a look at the cards, the box ticked or not: a card that was in before the box
// was ticked is no new card, so neither ticking it nor saving the settings imports that card. The
// box as the user sees it decides, not the setting as last taken from it: an unticked box never
// imports (and deletes) a card behind the user's back. Without detection the volumes are looked at
// all the same, so that typed folders on a card put in since show under its letter.
void MainWindow::PollForCards() {
    if (!m_run->Idle()) return;
    if (!m_context.m_settings.b_auto_detect) {
        m_cards->Refresh();
        return;
    }
    PollCards();
    RefreshCardDisplay();
    const bool newCard = m_newCards.HasNewCard(m_context.m_card_dirs);
    if (newCard && m_controls.IsChecked(ids::kAutoStart)) TryAutoStart();
}

void MainWindow::TryAutoStart() {
    m_scene->ShowCaption("AUTOSTART");
    showNormal();
    raise();
    Execute();
}

void MainWindow::EditInputFolders() {
    ImportSettings& s = m_context.m_settings;
    s.indir = NormalizeFolderList(ParseCommaList(m_controls.Text(ids::kInputFolders)));
    m_scene->SetDriveSet(SourceDrives());
}

void MainWindow::EditFolder(std::string ImportSettings::*folder, int editId, PreviewKind kind) {
    if (kind == PreviewKind::Thumbnails && !m_controls.IsChecked(ids::kThumbnails)) return;
    const std::string cleaned = NormalizeFolderPath(TrimWhiteSpace(m_controls.Text(editId)));
    if (cleaned == m_context.m_settings.*folder) return;
    m_context.m_settings.*folder = cleaned;
    RefreshNamingPreview(kind);
}

void MainWindow::EditPattern(std::string ImportSettings::*pattern, int editId, PreviewKind kind) {
    if (kind == PreviewKind::Thumbnails && !m_controls.IsChecked(ids::kThumbnails)) return;
    const std::string cleaned = NormalizeNamePattern(m_controls.Text(editId));
    if (cleaned == m_context.m_settings.*pattern) return;
    m_context.m_settings.*pattern = cleaned;
    RefreshNamingPreview(kind);
}

void MainWindow::RefreshNamingPreview(PreviewKind kind) {
    const bool files = kind == PreviewKind::Files;
    PreviewInput input;
    input.folderText = m_controls.Text(files ? ids::kOutputFolder : ids::kThumbnailFolder);
    input.patternText = m_controls.Text(files ? ids::kNamePattern : ids::kThumbnailPattern);
    input.shootingTime = m_startTime;
    input.importTime = CurrentTime();
    input.counter = m_context.m_counters.m_counter_byday;
    m_controls.SetText(ids::kStatus, NamingPreviewText(m_start.Texts(), kind, input));
}

StringList MainWindow::SourceDrives() const {
    const ImportSettings& s = m_context.m_settings;
    return s.b_auto_detect ? m_context.m_card_dirs : s.indir;
}

void MainWindow::ShowText(int textId, MessageIcon icon) { m_messages->Show(m_start.Texts().Text(textId), icon); }

// An eject that fails on the worker's thread waits for its message as the worker's own boxes do;
// on this thread the box is shown at once.
void MainWindow::ShowWarningFromAnyThread(const std::string& text) {
    m_workerView->ShowMessageBox(text, MessageIcon::Warning);
}

void MainWindow::RunMenuCommand(int command) {
    switch (command) {
        case ids::kMenuOptions: ShowOptions(); return;
        case ids::kMenuSave: SaveSettings(); return;
        case ids::kMenuAbort: Abort(); return;
        case ids::kMenuExecute: Execute(); return;
        case ids::kMenuHelpPage: OpenHelpPage(); return;
        case ids::kMenuAbout: ShowAbout(); return;
        case ids::kMenuWindowSize: ChooseWindowSize(); return;
        default: return;
    }
}

QMenu& MainWindow::Menu() { return m_menu->Menu(); }

void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_run->Running()) {
        ShowText(kNoCloseDuringRun, MessageIcon::Error);
        event->ignore();
        return;
    }
    // The worker is closing its run: the window closes once the run has ended.
    if (!m_run->Idle()) {
        m_run->RequestClose(CloseRequest::AfterRun);
        event->ignore();
        return;
    }
    TakeControlValues();
    m_start.Store().SaveRunCounters(m_context.m_counters);
    m_confirm->hide();
    event->accept();
}

// Esc is a close request like the close box.
void MainWindow::reject() { close(); }

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    event->acceptProposedAction();
    if (!paths.empty()) DropPaths(paths);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) { m_menu->Menu().popup(event->globalPos()); }

}  // namespace kalvo
