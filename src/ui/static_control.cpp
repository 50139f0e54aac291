#include "ui/static_control.h"

#include <QMouseEvent>

namespace kalvo {

void StaticControl::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (!m_notifiesClicks || event->button() != Qt::LeftButton) return;
    if (rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace kalvo
