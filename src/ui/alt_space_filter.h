#pragma once

#include <QObject>

namespace kalvo {

// Keeps Alt+Space, the window menu's key, from the push buttons, check boxes and radio buttons of
// every window of the program. Qt's buttons take Space whatever the modifiers, so where the desktop
// lets Alt+Space through, the focused button of a dialog would be pressed by it. Shortcuts are
// matched before a key reaches the focused control, so the main window's Alt+Space still opens its
// menu. It watches the application from its construction to its destruction.
class AltSpaceFilter : public QObject {
public:
    AltSpaceFilter();
    ~AltSpaceFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kalvo
