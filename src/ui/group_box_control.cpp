#include "ui/group_box_control.h"

#include <QPainter>
#include <QStyle>

namespace kalvo {

namespace {

constexpr int kTitlePadding = 2;  // blank on each side of the title, where the frame line stops

}  // namespace

void GroupBoxControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFontMetrics metrics = fontMetrics();
    QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
    // An etched line: a shadow and, one pixel down and right, a highlight.
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, 0, 0));

    if (title().isEmpty()) return;
    QString shown = QString(title()).remove(QLatin1Char('&'));
    int left = metrics.averageCharWidth();
    QRect titleRect(left, 0, metrics.horizontalAdvance(shown) + 2 * kTitlePadding, metrics.height());
    painter.fillRect(titleRect, palette().window());
    style()->drawItemText(&painter, titleRect, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                          title(), QPalette::WindowText);
}

}  // namespace kalvo
