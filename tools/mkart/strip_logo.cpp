#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include "mkart/artwork.h"

namespace kalvo::art {

namespace {

constexpr int kFrameLength = 120;  // one picture of the film; the height should be a multiple of it
constexpr int kEdge = 14;          // the perforated border on each side
constexpr int kLineInset = 8;      // the red line's distance from the sides of the frame

void DrawPerforations(QPainter& painter, int x, int height) {
    painter.setBrush(QColor(8, 8, 10));
    // The step of 20 divides kFrameLength, so at height 720 the last hole starts at 706 and the
    // next copy's first at 726. The caller has switched the pen off, so holes get no outline.
    for (int y = 6; y < height; y += 20) painter.drawRoundedRect(QRectF(x + 3, y, kEdge - 6, 9), 2, 2);
}

// The name's bold face at the largest whole pixel size whose letters fit `width`.
QFont NameFont(const QString& name, qreal width) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    for (int size = static_cast<int>(width / 2); size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetricsF(font).tightBoundingRect(name).width() <= width) break;
    }
    return font;
}

}  // namespace

QImage StripLogo(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(image.rect(), QColor(36, 34, 32));
    painter.setPen(Qt::NoPen);
    DrawPerforations(painter, 0, height);
    DrawPerforations(painter, width - kEdge, height);

    const QString name = QStringLiteral("Kalvo");
    const int frameWidth = width - 2 * kEdge - 4;
    // The name keeps to the width of the red line under it.
    painter.setFont(NameFont(name, frameWidth - 2 * kLineInset));
    for (int top = 0; top < height; top += kFrameLength) {
        const QRectF frame(kEdge + 2, top + 4, frameWidth, kFrameLength - 8);
        QLinearGradient shade(frame.topLeft(), frame.bottomRight());
        shade.setColorAt(0, QColor(70, 72, 80));
        shade.setColorAt(1, QColor(20, 20, 26));
        painter.setBrush(shade);
        painter.drawRoundedRect(frame, 3, 3);
        painter.setPen(QColor(235, 235, 235));
        painter.drawText(frame, Qt::AlignCenter, name);
        painter.fillRect(QRectF(frame.left() + kLineInset, frame.bottom() - 14, frame.width() - 2 * kLineInset, 1.5),
                         QColor(200, 30, 40));
        painter.setPen(Qt::NoPen);
    }
    return image;
}

}  // namespace kalvo::art
