/*
 * Paints the band in layers, each over the last: a vertical gradient that covers every pixel of
 * the uninitialised image, two red rules, then the centred name.
 */
#include <QLinearGradient>
#include <QPainter>

#include "mkart/artwork.h"

namespace kalvo::art {

QImage StripBand(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient shade(0, 0, 0, height);
    shade.setColorAt(0, QColor(70, 72, 78));
    shade.setColorAt(1, QColor(16, 16, 20));
    painter.fillRect(image.rect(), shade);
    // A red rule on each side of the name, as on the counter's digits.
    painter.fillRect(QRectF(4, height / 2.0 - 0.5, width / 2.0 - 26, 1), QColor(200, 30, 40));
    // Both rules stop 22 pixels from the centre and 4 from the edge: at width 131 they span 4 to
    // 43.5 and 87.5 to 127.
    painter.fillRect(QRectF(width / 2.0 + 22, height / 2.0 - 0.5, width / 2.0 - 26, 1), QColor(200, 30, 40));

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(height * 2 / 3);
    painter.setFont(font);
    painter.setPen(QColor(235, 235, 235));
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Kalvo"));
    return image;
}

}  // namespace kalvo::art
