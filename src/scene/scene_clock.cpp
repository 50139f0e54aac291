#include "scene/scene_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/system_info.h"

namespace kalvo {

namespace {

constexpr double kShownY = 0;
constexpr double kHiddenY = -6;
// Below this the panel is out of sight and not drawn.
constexpr double kDrawnAbove = -5;
constexpr double kSlideRate = 0.15;
constexpr double kRollRate = 0.6;
constexpr double kSweepRadius = 2.4;

// Opacity of sweep point k of n: rising towards the new second, the last point fully opaque.
double SweepAlpha(int k, int n) {
    if (n - k == 0) return 1;
    return std::min(1.0, static_cast<double>(k) / (n - k));
}

}  // namespace

SceneClock::SceneClock(int64_t now) : m_target(now), m_shown(now) {}

void SceneClock::RollTo(int64_t time) {
    m_followsNow = false;
    m_target = time;
}

ClockPanel SceneClock::Step(bool running, bool showPictures, int64_t now) {
    m_panelTargetY = running && showPictures ? kShownY : kHiddenY;
    m_panelY += (m_panelTargetY - m_panelY) * kSlideRate;
    ClockPanel panel;
    panel.y = m_panelY;
    if (m_panelY <= kDrawnAbove) return panel;
    panel.shown = true;
    if (m_followsNow) {
        panel.face = Face(now, false);
        m_shown = m_target = now;
    } else {
        panel.face = Face(m_shown, true);
    }
    Roll();
    return panel;
}

ClockFace SceneClock::Face(int64_t time, bool withSweep) {
    LocalTime local;
    const bool known = SplitLocalTime(time, local);
    const int h = known ? local.hour % 12 : -1;
    const int m = known ? local.minute : -1;
    const int s = known ? local.second : -1;
    if (m_previousTime == 0) {
        m_previousTime = time;
        m_previousSecond = s;
    }
    ClockFace face;
    face.hourAngle = -(m / 60.0 + h + s / 3600.0) / 12 * 360;
    face.minuteAngle = -(s / 60.0 + m) / 60 * 360;
    face.secondAngle = -s / 60.0 * 360;
    char date[32];
    std::snprintf(date, sizeof date, "%02d.%02d.%02d", known ? local.year % 100 : 0, known ? local.month : 0,
                  known ? local.day : 0);
    face.date = date;
    if (withSweep) face.sweep = Sweep(time, s);
    m_previousSecond = s;
    m_previousTime = time;
    return face;
}

// Forward in time the wedge runs from the previous second to the new one (across the full minute
// when the second hand passed 12); back or standing still, from the new one to the previous.
std::vector<SweepPoint> SceneClock::Sweep(int64_t time, int second) const {
    const int p = m_previousSecond;
    int first = 0;
    int last = 0;
    if (time >= m_previousTime + 1) {
        first = p;
        last = p > second ? second + 60 : second;
    } else {
        first = p < second ? second - 60 : second;
        last = p;
    }
    std::vector<SweepPoint> points;
    const int n = last - first;
    for (int i = first; i <= last; ++i) {
        const double b = (15 - i) / 60.0 * 2 * std::numbers::pi;
        points.push_back({kSweepRadius * std::cos(b), kSweepRadius * std::sin(b), SweepAlpha(i - first, n)});
    }
    return points;
}

void SceneClock::Roll() {
    if (m_shown == m_target) return;
    const double step = static_cast<double>(m_target - m_shown) * kRollRate;
    if (std::abs(step) < 1) {
        m_shown = m_target;
        return;
    }
    m_shown += static_cast<int64_t>(std::trunc(step));
}

}  // namespace kalvo
