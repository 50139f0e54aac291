#pragma once

#include <QString>

#include <functional>

#include "progress/counter_panel.h"
#include "progress/picture_strip.h"
#include "progress/progress_bar_panel.h"
#include "progress/progress_display.h"

class QLabel;

namespace kalvo {

// The window's progress panels drawn on their surfaces: the picture strip, the progress bar and the
// counter panel.
class PanelProgressDisplay : public ProgressDisplay {
public:
    PanelProgressDisplay(QLabel& strip, QString logoPath, QLabel& bar, QLabel& counter, QImage digits,
                         std::function<bool()> running);

    int PictureWidth() const override { return m_strip.Width(); }

    void PrepareStripForRun() override { m_strip.PrepareForRun(); }
    void EndStripRun() override {}
    void AppendSkipEntry(const std::string& destPath) override { m_strip.AppendSkip(destPath); }
    void AppendMovieEntry(const std::string& destPath) override { m_strip.AppendMovie(destPath); }
    void AppendPictureEntry(const Image& preview, const std::string& destPath) override {
        m_strip.AppendPicture(preview, destPath);
    }
    void AppendLoadError() override { m_strip.AppendLoadError(); }
    void ShowStrip() override { m_strip.Show(); }
    void ResetStripToIdle() override { m_strip.ResetToIdle(); }
    void ScrollStripStep() override { m_strip.ScrollStep(); }

    void SetProgressTarget(double percent) override { m_bar.SetTarget(percent); }
    void SetPulsePhase(int phase) override { m_bar.SetPulsePhase(phase); }
    void DrawProgressBar() override { m_bar.Draw(); }
    void ShowProgressBar() override { m_bar.Show(); }
    void EaseProgressStep() override { m_bar.EaseStep(); }

    void SetFilesLeft(int count) override { m_counter.SetFilesLeft(count); }
    void DrawCounterPanel() override { m_counter.Draw(); }

    const PictureStrip& Strip() const { return m_strip; }
    const ProgressBarPanel& Bar() const { return m_bar; }
    const CounterPanel& Counter() const { return m_counter; }

private:
    PictureStrip m_strip;
    ProgressBarPanel m_bar;
    CounterPanel m_counter;
};

}  // namespace kalvo
