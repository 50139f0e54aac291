#pragma once

#include <atomic>
#include <memory>

#include "progress/counter_panel.h"
#include "progress/progress_bar_panel.h"
#include "progress/progress_display.h"

class QLabel;

namespace kalvo {

// The window's progress panels: the progress bar and the counter panel drawn on their surfaces. The
// picture strip keeps its still frame for now and shows no pictures.
class PanelProgressDisplay : public StillProgressDisplay {
public:
    PanelProgressDisplay(QLabel& bar, QLabel& counter, QImage digits, const std::atomic<bool>& running);

    void SetProgressTarget(double percent) override { m_bar.SetTarget(percent); }
    void SetPulsePhase(int phase) override { m_bar.SetPulsePhase(phase); }
    void DrawProgressBar() override { m_bar.Draw(); }
    void ShowProgressBar() override { m_bar.Show(); }
    void EaseProgressStep() override { m_bar.EaseStep(); }

    void SetFilesLeft(int count) override { m_counter.SetFilesLeft(count); }
    void DrawCounterPanel() override { m_counter.Draw(); }

    const ProgressBarPanel& Bar() const { return m_bar; }
    const CounterPanel& Counter() const { return m_counter; }

private:
    ProgressBarPanel m_bar;
    CounterPanel m_counter;
};

}  // namespace kalvo
