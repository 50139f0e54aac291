/*
 * Paints a bar whose length follows m_shown and whose hue follows m_target, so the colour changes
 * with the target while the length catches up through EaseStep. Draw leaves the label as it was
 * until Show is called.
 */
#include "progress/progress_bar_panel.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <cmath>

#include "progress/device_pixels.h"
#include "progress/hsv_color.h"

namespace kalvo {

namespace {

QColor ColourOf(const RgbColor& c) { return QColor(c.red, c.green, c.blue); }

}  // namespace

ProgressBarPanel::ProgressBarPanel(QLabel& control, std::function<bool()> running)
    : m_control(control), m_running(std::move(running)), m_surface(DevicePixels::SizeOf(control), QImage::Format_RGB32) {
    m_surface.fill(Qt::black);
}

void ProgressBarPanel::Draw() {
    // Near either end the shown value jumps to the target without easing.
    if (m_target > 99.99999) {
        m_target = m_shown = 100;
        m_pulsePhase = 0;
    } else if (m_target < 0.01) {
        m_target = m_shown = 0;
    }
    m_surface.fill(Qt::black);
    const int width = m_surface.width();
    const int height = m_surface.height();
    const int right = static_cast<int>(width * m_shown * 0.01 - 1);
    if (1 >= right) return;
    // Swings between 1.0 at phase 0 and 0.6; at 20 a draw, one pulse takes about 31 draws.
    const double saturation = m_running() ? (std::cos(m_pulsePhase / 100.0) + 1) * 0.5 * 0.4 + 0.6 : 1.0;
    // A target of 50 gives hue 295.
    const double hue = m_target * 0.01 * 110 + 240;
    QPainter painter(&m_surface);
    const QRect bar(QPoint(1, 1), QPoint(right - 1, height - 2));
    painter.fillRect(bar, ColourOf(HsvToColor(hue, saturation, 1)));
    painter.setPen(ColourOf(HsvToColor(hue, 0.5, 1)));
    // A one-pixel pen strokes a rectangle one pixel wider and taller than the rectangle itself.
    painter.drawRect(bar.adjusted(0, 0, -1, -1));
    m_pulsePhase += 20;
}

void ProgressBarPanel::Show() { m_control.setPixmap(DevicePixels::Tagged(m_surface, m_control)); }

void ProgressBarPanel::EaseStep() {
    // Outside a run the value is only stored; the caller has to draw and show it.
    if (!m_running()) {
        m_shown = m_target;
        return;
    }
    if (m_target == 0) {
        m_shown = 0;
    } else if (m_target > 99.9) {
        m_shown = 100;
    } else if (std::abs(m_shown - m_target) < 0.1) {
        m_shown = m_target;
    } else {
        // Closes a tenth of the gap: with a target of 50, 0 becomes 5, then 9.5.
        m_shown += (m_target - m_shown) * 0.1;
    }
    Draw();
    Show();
}

}  // namespace kalvo
