#include <QPainter>
#include <array>

#include "mkart/artwork.h"

namespace kalvo::art {

namespace {

constexpr int kCellWidth = 20;
constexpr int kCellHeight = 32;
constexpr int kCells = 11;  // 0..9 and the unlit cell

// Segment corners in a cell: columns left and right, rows top, middle and bottom.
constexpr double kLeft = 3.5, kRight = 16.5;
constexpr double kTop = 3, kMiddle = 16, kBottom = 29;
constexpr double kHalf = 1.6;  // half the thickness of a segment
constexpr double kGap = 0.8;   // between the ends of two segments

enum Segment {
    A,
    B,
    C,
    D,
    E,
    F,
    G
};  // top, upper right, lower right, bottom, lower left, upper left, middle

// Which segments light up for each digit, bit n for segment n.
constexpr std::array<int, 10> kDigitSegments = {
    0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
    0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111,
};

QPolygonF Horizontal(double y) {
    double x0 = kLeft + kGap, x1 = kRight - kGap;
    return QPolygonF({{x0, y},
                      {x0 + kHalf, y - kHalf},
                      {x1 - kHalf, y - kHalf},
                      {x1, y},
                      {x1 - kHalf, y + kHalf},
                      {x0 + kHalf, y + kHalf}});
}

QPolygonF Vertical(double x, double y0, double y1) {
    y0 += kGap;
    y1 -= kGap;
    return QPolygonF({{x, y0},
                      {x + kHalf, y0 + kHalf},
                      {x + kHalf, y1 - kHalf},
                      {x, y1},
                      {x - kHalf, y1 - kHalf},
                      {x - kHalf, y0 + kHalf}});
}

QPolygonF SegmentShape(Segment segment) {
    switch (segment) {
        case A:
            return Horizontal(kTop);
        case B:
            return Vertical(kRight, kTop, kMiddle);
        case C:
            return Vertical(kRight, kMiddle, kBottom);
        case D:
            return Horizontal(kBottom);
        case E:
            return Vertical(kLeft, kMiddle, kBottom);
        case F:
            return Vertical(kLeft, kTop, kMiddle);
        case G:
            return Horizontal(kMiddle);
    }
    return {};
}

void DrawCell(QPainter& painter, int cell, int litSegments) {
    painter.save();
    painter.translate(cell * kCellWidth, 0);
    for (int segment = A; segment <= G; ++segment) {
        bool lit = (litSegments >> segment) & 1;
        painter.setBrush(lit ? QColor(255, 40, 30) : QColor(60, 6, 6));
        painter.drawPolygon(SegmentShape(static_cast<Segment>(segment)));
    }
    painter.restore();
}

}  // namespace

QImage SegmentDigits() {
    QImage image(kCellWidth * kCells, kCellHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int digit = 0; digit < 10; ++digit) DrawCell(painter, digit, kDigitSegments[digit]);
    DrawCell(painter, 10, 0);
    return image;
}

}  // namespace kalvo::art
