#pragma once

#include <QDialog>

#include <string>

#include "ui/dialog_controls.h"

namespace kalvo {

class DialogTemplate;

// The about box: the program's icon, its version text (selectable) and notice.
class AboutDialog : public QDialog {
public:
    AboutDialog(const DialogTemplate& dialog, QWidget* parent);

    // "Kalvo(<architecture>) <version> Build <build date> <build time>", as this build was made.
    static std::string VersionText();

private:
    DialogControls m_controls;
};

}  // namespace kalvo
