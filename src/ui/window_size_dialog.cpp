/*
 * Builds the dialog from its template and translates between one check box and the two size modes.
 * It stores nothing itself: the caller runs it, and reads Mode only after it was accepted.
 */
#include "ui/window_size_dialog.h"

#include <QPushButton>

#include "app/dialog_template.h"
#include "ui/dialog_builder.h"

namespace kalvo {

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kCompact = 1090;

}  // namespace

WindowSizeDialog::WindowSizeDialog(const DialogTemplate& dialog, WindowSizeMode mode, QWidget* parent)
    : QDialog(parent), m_controls(DialogBuilder().Build(dialog, *this)) {
    m_controls.SetChecked(kCompact, mode == WindowSizeMode::Compact);
    // A template without one of the buttons leaves that connection out; the dialog still opens.
    if (QPushButton* ok = m_controls.Button(kOk)) connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    if (QPushButton* cancel = m_controls.Button(kCancel))
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

WindowSizeMode WindowSizeDialog::Mode() const {
    return m_controls.IsChecked(kCompact) ? WindowSizeMode::Compact : WindowSizeMode::Normal;
}

}  // namespace kalvo
