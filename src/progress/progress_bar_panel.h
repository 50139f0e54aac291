#pragma once

#include <QImage>

#include <functional>

class QLabel;

namespace kalvo {

// The progress bar (control 1023): a bar on black whose colour runs from blue at 0 % to red at
// 100 % and pulses while a run is in progress, easing towards the run's progress on its timer.
class ProgressBarPanel {
public:
    // `control` shows the surface; `running` answers whether the window's run is in its running phase.
    ProgressBarPanel(QLabel& control, std::function<bool()> running);

    void SetTarget(double percent) { m_target = percent; }
    void SetPulsePhase(int phase) { m_pulsePhase = phase; }
    // Redraws the surface from the target, the shown value, the pulse and the run's phase.
    void Draw();
    // Puts the surface on its control.
    void Show();
    // One easing step of the shown value towards the target; draws and shows while a run is on.
    void EaseStep();

    double Target() const { return m_target; }
    double Shown() const { return m_shown; }
    int PulsePhase() const { return m_pulsePhase; }
    const QImage& Surface() const { return m_surface; }

private:
    QLabel& m_control;
    std::function<bool()> m_running;
    QImage m_surface;
    double m_target = 0;
    double m_shown = 0;
    int m_pulsePhase = 0;
};

}  // namespace kalvo
