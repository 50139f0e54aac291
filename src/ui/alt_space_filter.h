#pragma once

#include <QObject>

class QAbstractButton;

namespace kalvo {

// Keeps Alt+Space, the window menu's key, from one push button, check box or radio button. Qt's
// buttons take Space whatever the modifiers, so where the desktop lets Alt+Space through, the
// focused button of a dialog would be pressed by it. Shortcuts are matched before a key reaches the
// focused control, so the main window's Alt+Space still opens its menu. It watches the button it is
// made for, and goes with it.
class AltSpaceFilter : public QObject {
public:
    explicit AltSpaceFilter(QAbstractButton& button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kalvo
