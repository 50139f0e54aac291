/*
 * Opens the main window's small dialogs from the templates and texts that the program start holds.
 * The about box and the size dialog are built afresh for each call and run modally, so those calls
 * return only once the dialog closes. The naming help window is built once, in the constructor,
 * and reused.
 */
#include "ui/window_dialogs.h"

#include <QDesktopServices>
#include <QDialog>
#include <QString>
#include <QUrl>

#include "app/program_start.h"
#include "app/program_version.h"
#include "platform/system_info.h"
#include "scene/progress_scene.h"
#include "ui/about_dialog.h"
#include "ui/naming_help_window.h"
#include "ui/window_size_dialog.h"

namespace kalvo {

namespace {

constexpr int kAboutTemplate = 100;
constexpr int kWindowSizeTemplate = 153;
constexpr int kNamingHelpTemplate = 154;
constexpr int kNamingHelpText = 147;

constexpr char kHelpPage[] = "Kalvo.html";

}  // namespace

WindowDialogs::WindowDialogs(QWidget& window, ProgramStart& start, ProgressScene& scene)
    : m_window(window),
      m_start(start),
      m_scene(scene),
      m_namingHelp(std::make_unique<NamingHelpWindow>(*start.Resources().Dialog(kNamingHelpTemplate), &window)),
      m_sizeMode(start.SizeMode()) {}

WindowDialogs::~WindowDialogs() = default;

void WindowDialogs::OpenHelpPage() {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(ProgramFolder() + kHelpPage)));
}

void WindowDialogs::ShowAbout() {
    // Set before exec(), which blocks until the box closes, so the caption already shows the
    // version while the box is open.
    m_scene.ShowCaption(ProgramVersion());
    AboutDialog about(*m_start.Resources().Dialog(kAboutTemplate), &m_window);
    about.exec();
}

void WindowDialogs::ChooseWindowSize() {
    WindowSizeDialog dialog(*m_start.Resources().Dialog(kWindowSizeTemplate), m_sizeMode, &m_window);
    if (dialog.exec() != QDialog::Accepted) return;
    // Kept here as well as in the store, so opening the dialog again before a restart shows the
    // accepted choice.
    m_sizeMode = dialog.Mode();
    m_start.Store().WriteWindowSizeMode(m_sizeMode);
}

void WindowDialogs::ShowNamingHelp() { m_namingHelp->ShowText(m_start.Texts().Text(kNamingHelpText)); }

}  // namespace kalvo
