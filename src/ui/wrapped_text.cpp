#include "ui/wrapped_text.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace kalvo {

namespace {

QString Shown(QString text) {
    while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    return text.replace(QLatin1Char('\n'), QChar::LineSeparator);
}

}  // namespace

WrappedText::WrappedText(const QString& text, const QFont& font, int width, Qt::Alignment alignment)
    : m_layout(Shown(text), font) {
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout.setTextOption(option);
    // Lines stand a line spacing apart, as in any other text of the dialog's font; the last needs
    // its height alone.
    const QFontMetricsF metrics(font);
    const qreal spacing = metrics.lineSpacing();
    qreal y = 0;
    qreal widest = 0;
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += spacing;
        widest = std::max(widest, line.naturalTextWidth());
    }
    m_layout.endLayout();
    m_size = QSizeF(widest, y > 0 ? y - spacing + metrics.height() : 0);
}

void WrappedText::Draw(QPainter& painter, const QPointF& topLeft) const { m_layout.draw(&painter, topLeft); }

}  // namespace kalvo
