#pragma once

#include <QDialog>

#include <string>

#include "ui/dialog_controls.h"

namespace kalvo {

class DialogTemplate;

// The naming help: the pattern codes in a small tool window beside the main window. Made once and
// hidden; its close box, Enter and Esc hide it, and showing it again reuses it.
class NamingHelpWindow : public QDialog {
public:
    NamingHelpWindow(const DialogTemplate& dialog, QWidget* parent);

    // Shows `text` (text 147) and brings the window up, also when it is shown already.
    void ShowText(const std::string& text);

private:
    DialogControls m_controls;
};

}  // namespace kalvo
