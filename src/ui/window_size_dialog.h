#pragma once

#include <QDialog>

#include "app/settings_store.h"
#include "ui/dialog_controls.h"

namespace kalvo {

class DialogTemplate;

// Chooses the window size for the next start: one check box, written to the settings file on OK.
class WindowSizeDialog : public QDialog {
public:
    WindowSizeDialog(const DialogTemplate& dialog, WindowSizeMode mode, QWidget* parent);

    // The mode the check box shows.
    WindowSizeMode Mode() const;

private:
    DialogControls m_controls;
};

}  // namespace kalvo
