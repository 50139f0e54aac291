#include <QPainter>
#include <QPainterPath>

#include "mkart/artwork.h"

namespace kalvo::art {

namespace {

// The icon is drawn on a 48-unit grid and scaled, so every size has the same shape.
constexpr double kGrid = 48.0;

QPainterPath CardOutline() {
    // A card with its top right corner cut off, as memory cards have.
    QPainterPath path;
    path.moveTo(9, 3);
    path.lineTo(31, 3);
    path.lineTo(41, 13);
    path.lineTo(41, 42);
    path.quadTo(41, 45, 38, 45);
    path.lineTo(10, 45);
    path.quadTo(7, 45, 7, 42);
    path.lineTo(7, 5);
    path.quadTo(7, 3, 9, 3);
    path.closeSubpath();
    return path;
}

void DrawContacts(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(230, 185, 60));
    for (int i = 0; i < 4; ++i) painter.drawRect(QRectF(11 + i * 5.5, 6, 3.5, 8));
}

void DrawLetterK(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 30, 40));
    painter.drawRect(QRectF(15, 20, 5, 21));
    QPolygonF upper({{19, 31}, {29, 20}, {35.5, 20}, {23, 33.5}});
    QPolygonF lower({{21.5, 29.5}, {35.5, 41}, {29, 41}, {19, 33}});
    painter.drawPolygon(upper);
    painter.drawPolygon(lower);
}

}  // namespace

QImage ProgramIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / kGrid, size / kGrid);

    painter.setPen(QPen(QColor(20, 30, 50), 1.5));
    painter.setBrush(QColor(45, 70, 120));
    painter.drawPath(CardOutline());
    DrawContacts(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(245, 245, 240));
    painter.drawRoundedRect(QRectF(11, 17, 27, 26), 2, 2);
    DrawLetterK(painter);
    return image;
}

}  // namespace kalvo::art
