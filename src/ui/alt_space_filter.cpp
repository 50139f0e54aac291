#include "ui/alt_space_filter.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace kalvo {

AltSpaceFilter::AltSpaceFilter(QAbstractButton& button) : QObject(&button) { button.installEventFilter(this); }

// The press alone is held back: a button goes down on the press and clicks on the release only
// when it is down, so the release of a Space that did press it still clicks.
bool AltSpaceFilter::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return key->key() == Qt::Key_Space && key->modifiers().testFlag(Qt::AltModifier);
}

}  // namespace kalvo
