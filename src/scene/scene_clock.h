#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kalvo {

// One point of the sweep, the dark red wedge the second hand paints between where it was and where
// it is; at (x, y) on the face with its own opacity.
struct SweepPoint {
    double x;
    double y;
    double alpha;
};

// What one drawing of the clock shows. Angles are in degrees, counter-clockwise as GL turns, so the
// hands turn clockwise as the time goes on.
struct ClockFace {
    double hourAngle = 0;
    double minuteAngle = 0;
    double secondAngle = 0;
    std::string date;  // "yy.mm.dd"
    // Empty without a sweep; otherwise a fan around the face's centre.
    std::vector<SweepPoint> sweep;
};

// The clock panel at one frame: shown while it is above its hiding place.
struct ClockPanel {
    bool shown = false;
    double y = 0;
    ClockFace face;
};

// The rolling clock panel: during a run with pictures it rises and shows the shooting time of the
// latest picture, rolling there within a few frames however far away it is; between runs it shows
// the current time and slides away.
class SceneClock {
public:
    explicit SceneClock(int64_t now);

    // The next run starts from the current time.
    void FollowNow() { m_followsNow = true; }
    // A picture arrived: the clock rolls to its shooting time.
    void RollTo(int64_t time);
    // One frame: the panel's slide, and when it is shown the face and the roll.
    ClockPanel Step(bool running, bool showPictures, int64_t now);

    bool FollowsNow() const { return m_followsNow; }
    int64_t Shown() const { return m_shown; }
    int64_t Target() const { return m_target; }

private:
    ClockFace Face(int64_t time, bool withSweep);
    std::vector<SweepPoint> Sweep(int64_t time, int second) const;
    void Roll();

    int64_t m_target;
    int64_t m_shown;
    bool m_followsNow = true;
    double m_panelY = -50;
    double m_panelTargetY = -50;
    // What the clock showed last time it was drawn; 0 before the first drawing.
    int64_t m_previousTime = 0;
    int m_previousSecond = 0;
};

}  // namespace kalvo
