#pragma once

#include <QSizeF>
#include <QTextLayout>

class QPainter;
class QPointF;

namespace kalvo {

// A static text's lines as Windows breaks them in a rectangle: at its own line breaks, between words
// (after a "/" of a path, between two Japanese characters), and inside a word wider than the
// rectangle rather than letting its end run out of sight. Closing line breaks show nothing and take
// no room. One layout serves the measuring and the drawing, so what measures as fitting is drawn so.
class WrappedText {
public:
    WrappedText(const QString& text, const QFont& font, int width, Qt::Alignment alignment = Qt::AlignLeft);

    // The height of all lines, and the width of the widest.
    QSizeF Size() const { return m_size; }
    void Draw(QPainter& painter, const QPointF& topLeft) const;

private:
    QTextLayout m_layout;
    QSizeF m_size;
};

}  // namespace kalvo
