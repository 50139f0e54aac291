/*
 * Builds a modeless dialog from a template once and puts a new text into it at each showing.
 */
#include "ui/naming_help_window.h"

#include <QPushButton>

#include "app/dialog_template.h"
#include "ui/dialog_builder.h"

namespace kalvo {

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kHelpText = 1091;

}  // namespace

NamingHelpWindow::NamingHelpWindow(const DialogTemplate& dialog, QWidget* parent)
    : QDialog(parent), m_controls(DialogBuilder().Build(dialog, *this)) {
    // Modeless, so that the user can type a pattern in the main window with the help still open.
    setModal(false);
    // The hidden buttons make Enter and Esc end the window, which hides it.
    if (QPushButton* ok = m_controls.Button(kOk)) connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    if (QPushButton* cancel = m_controls.Button(kCancel))
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void NamingHelpWindow::ShowText(const std::string& text) {
    m_controls.SetText(kHelpText, text);
    // Restores the window if it was minimised; raise alone would not.
    showNormal();
    raise();
    activateWindow();
}

}  // namespace kalvo
