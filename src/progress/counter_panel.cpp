/*
 * Turns a count into three characters and paints each as a cell copied from the digit sheet onto
 * an off-screen image, which then goes to the label. The image is sized once, at construction,
 * while the screen's ratio is read again at each draw.
 */
#include "progress/counter_panel.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstdio>

#include "progress/device_pixels.h"

namespace kalvo {

namespace {

constexpr int kCellWidth = 20;
constexpr int kCellHeight = 32;
constexpr int kUnlitCell = 10;
constexpr int kFirstX = 4;
constexpr int kTop = 4;

}  // namespace

std::string CounterText(int filesLeft) {
    if (filesLeft < 0) return "   ";
    char text[8];
    if (filesLeft < 1000) {
        std::snprintf(text, sizeof text, "%3d", filesLeft);
    } else {
        // Padded with zeros, so 1005 shows as 005 and differs from a plain 5, which is padded with
        // blanks.
        std::snprintf(text, sizeof text, "%03d", filesLeft % 1000);
    }
    return text;
}

CounterPanel::CounterPanel(QLabel& control, QImage digits)
    : m_control(control), m_digits(std::move(digits)), m_surface(DevicePixels::SizeOf(control), QImage::Format_RGB32) {
    m_surface.fill(Qt::black);
}

// The digit cells are pixel art: they are enlarged by whole pixels only, so that every segment keeps
// its sharp edges; their place follows the screen's ratio.
void CounterPanel::Draw() {
    const double ratio = DevicePixels::RatioOf(m_control);
    // Truncated: at a ratio of 1.75 the cells stay 20 by 32 while kFirstX moves from 4 to 7.
    const int scale = std::max(1, static_cast<int>(ratio));
    const QPoint first(DevicePixels::Scaled(kFirstX, ratio), DevicePixels::Scaled(kTop, ratio));
    const std::string text = CounterText(m_filesLeft);
    QPainter painter(&m_surface);
    for (size_t i = 0; i < text.size(); ++i) {
        // Padding blanks take the unlit cell, at x 200 in the sheet.
        const int cell = text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : kUnlitCell;
        const QRect place(first + QPoint(static_cast<int>(i) * kCellWidth * scale, 0),
                          QSize(kCellWidth, kCellHeight) * scale);
        painter.drawImage(place, m_digits, QRect(cell * kCellWidth, 0, kCellWidth, kCellHeight));
    }
    painter.end();
    m_control.setPixmap(DevicePixels::Tagged(m_surface, m_control));
}

}  // namespace kalvo
