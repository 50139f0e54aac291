/*
 * Measuring and painting build WrappedText from the same font, width and alignment, so TextSize
 * matches what is drawn. The base label still handles each release and paints a control without
 * text.
 */
#include "ui/static_control.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/wrapped_text.h"

namespace kalvo {

void StaticControl::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (!m_notifiesClicks || event->button() != Qt::LeftButton) return;
    // A press that is dragged off the control and let go outside it is no click.
    if (rect().contains(event->position().toPoint())) emit clicked();
}

QSizeF StaticControl::TextSize(const QString& shown) const {
    return WrappedText(shown, font(), contentsRect().width(), alignment()).Size();
}

// Pictures and frames as a label draws them; texts as WrappedText lays them out.
void StaticControl::paintEvent(QPaintEvent* event) {
    if (text().isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect();
    painter.setClipRect(area);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    WrappedText(text(), font(), area.width(), alignment()).Draw(painter, area.topLeft());
}

}  // namespace kalvo
