/*
 * Builds the dialog from its template first, since the version text and the button's connection
 * then reach the controls by number.
 */
#include "ui/about_dialog.h"

#include <QPushButton>
#include <QSysInfo>

#include "app/dialog_template.h"
#include "app/program_version.h"
#include "ui/dialog_builder.h"

namespace kalvo {

namespace {

constexpr int kOk = 1;
constexpr int kVersionText = 1088;

}  // namespace

AboutDialog::AboutDialog(const DialogTemplate& dialog, QWidget* parent)
    : QDialog(parent), m_controls(DialogBuilder().Build(dialog, *this)) {
    m_controls.SetText(kVersionText, VersionText());
    if (QPushButton* ok = m_controls.Button(kOk)) connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

std::string AboutDialog::VersionText() {
    // buildCpuArchitecture names the processor type Qt was compiled for, which may differ from the
    // machine's own.
    return "Kalvo(" + QSysInfo::buildCpuArchitecture().toStdString() + ") " + ProgramVersion() + " Build " +
           __DATE__ + " " + __TIME__;
}

}  // namespace kalvo
