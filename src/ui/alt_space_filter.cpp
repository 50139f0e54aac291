#include "ui/alt_space_filter.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>

namespace kalvo {

AltSpaceFilter::AltSpaceFilter() {
    QCoreApplication::instance()->installEventFilter(this);
}

AltSpaceFilter::~AltSpaceFilter() {
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

// The press alone is held back: a button goes down on the press and clicks on the release only
// when it is down, so the release of a Space that did press it still clicks.
bool AltSpaceFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || qobject_cast<QAbstractButton*>(watched) == nullptr) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return key->key() == Qt::Key_Space && key->modifiers().testFlag(Qt::AltModifier);
}

}  // namespace kalvo
